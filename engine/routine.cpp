/*
 * Manages ownership of the coroutine frame and builds the wait descriptions that co_await moves
 * into the promise. A Routine destroys its frame unless Release has handed it over. The wait
 * functions start no clock: the scheduler stamps frame and deadline once the routine has
 * suspended.
 */
#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // No exception crosses the frame loop: the routine ends and says why.
  try {
    // Rethrows the current exception to sort it by type. Once this function returns, the coroutine
    // reaches its final suspend, so the scheduler marks it finished, not stopped.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (coro_) coro_.destroy();
    coro_ = o.coro_;
    o.coro_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (coro_) coro_.destroy();
}

namespace {
RoutineAwait Make(RoutineWait::Kind kind, float seconds = 0) {
  RoutineAwait a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  return a;
}
}  // namespace

RoutineAwait NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
RoutineAwait EndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
RoutineAwait Seconds(float seconds) { return Make(RoutineWait::Kind::Seconds, seconds); }
RoutineAwait RealSeconds(float seconds) { return Make(RoutineWait::Kind::RealSeconds, seconds); }

// Tests the condition once now, before the move empties it; true skips the suspension. A null
// condition suspends and is due in the next frame.
RoutineAwait Until(std::function<bool()> condition) {
  RoutineAwait a = Make(RoutineWait::Kind::Until);
  a.already_ready = condition && condition();
  a.wait.ready = std::move(condition);
  return a;
}

RoutineAwait While(std::function<bool()> condition) {
  // Calling an empty std::function throws, so null is passed on without the negating wrapper.
  if (!condition) return Until(nullptr);
  return Until([c = std::move(condition)] { return !c(); });
}

// An empty handle counts as not running, so the wait passes at once. The lambda shares the status,
// so the handle itself may die first.
RoutineAwait Finished(const RoutineHandle& other) {
  RoutineAwait a = Make(RoutineWait::Kind::Finished);
  a.already_ready = !other.IsRunning();
  a.wait.ready = [s = other.Status()] { return !s || s->finished || s->stopped; };
  return a;
}
}  // namespace engine
