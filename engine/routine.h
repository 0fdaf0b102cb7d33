#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Shelf::Explode() {
//     while (isProcessing) co_await engine::NextFrame();
//     co_await engine::Seconds(0.4f);
//   }
//   StartRoutine(Explode());
//
// A routine belongs to the component that starts it: it runs at once up to
// its first wait, dies with the component or its object, and is stopped
// when the object is hidden. Waits resume in fixed places of the frame (see
// world.h): NextFrame, Seconds, RealSeconds, Until, While and Finished after
// the per-frame calls; EndOfFrame at the end of the frame.
//
// Lifetime rules: a member routine keeps `this`, which is safe because the
// routine dies with its component. Parameters are copied into the routine;
// never pass references or pointers to things that can die first. A lambda
// given to StartRoutine is kept alive by the routine, so capturing `this` and
// values is safe; a lambda coroutine called by hand is not.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Finished };
  Kind kind = Kind::None;
  float seconds = 0;            // Seconds, RealSeconds: length asked for
  double deadline = -1;         // set by the scheduler when the wait begins
  uint64_t frame = 0;           // frame in which the wait began
  std::function<bool()> ready;  // Until (While is Until of the negation), Finished
};

// How a routine ended, told apart so callers can react to a stop.
struct RoutineStatus {
  bool finished = false;  // ran to its end (or ended by an exception, logged)
  bool stopped = false;   // stopped by hand, by hiding or by destruction
  void* entry = nullptr;  // scheduler entry while alive
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Coro = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : coro_(o.coro_) { o.coro_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  // Hands the coroutine over to a scheduler.
  [[nodiscard]] Coro Release() {
    Coro c = coro_;
    coro_ = {};
    return c;
  }

 private:
  explicit Routine(Coro c) : coro_(c) {}
  Coro coro_{};
};

// What StartRoutine returns: stop the routine through it, or wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
  [[nodiscard]] bool IsRunning() const { return status_ && !status_->finished && !status_->stopped; }
  [[nodiscard]] bool IsFinished() const { return status_ && status_->finished; }
  [[nodiscard]] bool WasStopped() const { return status_ && status_->stopped; }
  explicit operator bool() const { return status_ != nullptr; }
  [[nodiscard]] const std::shared_ptr<RoutineStatus>& Status() const { return status_; }
 private:
  std::shared_ptr<RoutineStatus> status_;
};

// The awaitable every wait returns.
struct RoutineAwait {
  RoutineWait wait;
  bool already_ready = false;
  bool await_ready() const noexcept { return already_ready; }
  void await_suspend(Routine::Coro h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Resume in the next frame.
[[nodiscard]] RoutineAwait NextFrame();
// Resume at the end of this frame (the next one when already there).
[[nodiscard]] RoutineAwait EndOfFrame();
// Resume once `seconds` of game time (scaled) have passed, in a later frame.
[[nodiscard]] RoutineAwait Seconds(float seconds);
// Resume once `seconds` of real time have passed, whatever the time scale.
[[nodiscard]] RoutineAwait RealSeconds(float seconds);
// Go on at once when `condition` already holds, else check once a frame.
[[nodiscard]] RoutineAwait Until(std::function<bool()> condition);
[[nodiscard]] RoutineAwait While(std::function<bool()> condition);
// Until the other routine has finished or been stopped (at once if it has).
[[nodiscard]] RoutineAwait Finished(const RoutineHandle& other);

}  // namespace engine
