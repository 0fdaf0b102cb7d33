/*
 * Hands out bitmaps whose size is known at once and whose pixels are painted afterwards on worker
 * threads. PaintLater queues a job and returns the bitmap; call AwaitPixels before reading its
 * pixels. That call returns at once if they are done, paints them on the calling thread if no
 * worker has begun, and otherwise waits for the worker. One mutex guards the queue and the pending
 * set.
 */
#include "engine/later_bitmap.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/bug.h"

namespace engine {
namespace {

struct Job {
  std::shared_ptr<Bitmap> bitmap;
  std::function<Bitmap()> paint;
};

// Two workers: the pictures are few and the sounds have a worker of their own.
constexpr int kWorkers = 2;

class Painters {
 public:
  ~Painters() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // Workers finish the job in hand, but jobs still queued are dropped.
    for (std::thread& t : threads_) t.join();
  }

  void Add(Job job) {
    {
      std::lock_guard lock(mutex_);
      pending_.insert(job.bitmap.get());
      waiting_.fetch_add(1, std::memory_order_relaxed);
      queue_.push_back(std::move(job));
      // Threads start on demand, one per added job up to the limit.
      if (threads_.size() < size_t(kWorkers))
        threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
  }

  void Await(const Bitmap& bitmap) {
    // Skips the lock when nothing is pending; the acquire pairs with the release in Run, so a zero
    // seen here also makes the finished pixels visible.
    if (waiting_.load(std::memory_order_acquire) == 0) return;
    std::unique_lock lock(mutex_);
    if (!pending_.contains(&bitmap)) return;
    // Not begun: paint it here rather than wait behind the others.
    const auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.bitmap.get() == &bitmap; });
    if (queued != queue_.end()) {
      Job job = std::move(*queued);
      queue_.erase(queued);
      // Run takes the mutex itself and painting is slow, so the lock must go first.
      lock.unlock();
      Run(job);
      return;
    }
    done_.wait(lock, [&] { return !pending_.contains(&bitmap); });
  }

 private:
  void Work() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      Run(job);
    }
  }

  // Only the pixels are written: the game thread may read the size meanwhile.
  void Run(Job& job) {
    Bitmap made = job.paint();
    // A wrong size would leave readers indexing past the buffer, so such a picture is replaced by
    // zeroed pixels of the promised size.
    if (ENGINE_CHECK(made.width == job.bitmap->width && made.height == job.bitmap->height,
                     "a picture painted later must have the size it was promised with"))
      job.bitmap->rgba.swap(made.rgba);
    else
      job.bitmap->rgba.assign(size_t(job.bitmap->width) * size_t(job.bitmap->height) * 4, 0);
    {
      std::lock_guard lock(mutex_);
      // Erased only after the pixels are in place, because waiters take absence from this set as
      // done.
      pending_.erase(job.bitmap.get());
      waiting_.fetch_sub(1, std::memory_order_release);
    }
    // Waiters may want different bitmaps, so all wake and recheck their own.
    done_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::unordered_set<const Bitmap*> pending_;
  std::atomic<int> waiting_{0};
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

Painters& Shared() {
  static Painters painters;
  return painters;
}

}  // namespace

std::shared_ptr<const Bitmap> PaintLater(int width, int height, std::function<Bitmap()> paint) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->width = std::max(0, width);
  bitmap->height = std::max(0, height);
  Shared().Add({bitmap, std::move(paint)});
  return bitmap;
}

void AwaitPixels(const Bitmap& bitmap) { Shared().Await(bitmap); }

}  // namespace engine
