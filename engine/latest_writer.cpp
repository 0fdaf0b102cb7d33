#include "engine/latest_writer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/log.h"

namespace engine::LatestWriter {
namespace {

class Writer {
 public:
  ~Writer() {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return !waiting_ && !running_; });
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      waiting_ = std::move(job);  // a job still waiting is older: it goes
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    if (thread_.get_id() == std::this_thread::get_id()) return;
    idle_.wait(lock, [this] { return !waiting_ && !running_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (!waiting_) return;
      std::function<void()> job = std::move(*waiting_);
      waiting_.reset();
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

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::function<void()>> waiting_;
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

void Post(std::function<void()> job) { TheWriter().Post(std::move(job)); }
void Flush() { TheWriter().Flush(); }

}  // namespace engine::LatestWriter
