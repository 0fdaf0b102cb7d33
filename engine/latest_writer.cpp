#include "engine/latest_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/log.h"

namespace engine::LatestWriter {
namespace {

class Writer {
 public:
  ~Writer() {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return waiting_.empty() && !running_; });
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::string_view stream, std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      // A job of this stream still waiting is older: it goes.
      std::erase_if(waiting_, [&](const Job& j) { return j.stream == stream; });
      waiting_.push_back({std::string(stream), std::move(job)});
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    if (thread_.get_id() == std::this_thread::get_id()) return;
    idle_.wait(lock, [this] { return waiting_.empty() && !running_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      std::function<void()> job = std::move(waiting_.front().run);
      waiting_.pop_front();
      running_ = true;
      lock.unlock();
      try {
        job();
      } catch (const std::exception& e) {
        Log::Error(std::string("a background write failed: ") + e.what());
      }
      lock.lock();
      running_ = false;
      idle_.notify_all();
    }
  }

  struct Job {
    std::string stream;
    std::function<void()> run;
  };
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> waiting_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Made at the first use, so it goes before the stored settings and the log
// it writes to at the program's end, after its last job has run.
Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

void Post(std::string_view stream, std::function<void()> job) { TheWriter().Post(stream, std::move(job)); }
void Flush() { TheWriter().Flush(); }

}  // namespace engine::LatestWriter
