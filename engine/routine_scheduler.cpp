/*
 * Owns every started coroutine in an Entry and drives it from wait to wait. Start and Run both go
 * through Resume, which runs the routine to its next suspension and then either ends it or stamps
 * its new wait; Due later reads that stamp. End only marks an entry and frees its frame when
 * possible, while Compact removes entries once no routine is on the call stack, which depth_
 * tracks.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/time.h"

namespace engine {
struct RoutineScheduler::Entry {
  Routine::Coro coro;
  // The handle tells whether the owner still lives; owner_raw serves for comparing and for
  // reaching routines_, and is followed only while the handle holds.
  Handle<Component> owner;
  Component* owner_raw;
  std::shared_ptr<RoutineStatus> status;
  std::shared_ptr<void> keep;
  bool running = false;
  bool ended = false;

  ~Entry() {
    // The frame may refer to the kept lambda's captures: free it first.
    if (coro) coro.destroy();
    keep.reset();
  }
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(&time) {}
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::shared_ptr<void> keep) {
  auto e = std::make_unique<Entry>();
  e->coro = routine.Release();
  e->owner = Handle<Component>(&owner);
  e->owner_raw = &owner;
  e->status = std::make_shared<RoutineStatus>();
  e->status->entry = e.get();
  e->keep = std::move(keep);
  ++owner.routines_;
  Entry& ref = *e;
  RoutineHandle handle(ref.status);
  // Stored before the first resume, so the routine can already be stopped while it runs. ref stays
  // valid if a nested Start grows the vector, because the entries are held by pointer.
  entries_.push_back(std::move(e));
  if (!ref.coro) {
    End(ref, false);
    return handle;
  }
  Resume(ref);
  return handle;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  ++depth_;
  e.coro.resume();
  --depth_;
  e.running = false;
  if (e.ended) return;  // stopped while it ran; End already marked it
  if (e.coro.done()) {
    End(e, false);
    return;
  }
  RoutineWait& w = e.coro.promise().wait;
  // Deadlines count from the moment of suspension: Seconds(0.4) reached at game time 10 is due at
  // 10.4.
  w.frame = time_->FrameCount();
  if (w.kind == RoutineWait::Kind::Seconds) w.deadline = time_->Now() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.deadline = time_->UnscaledNow() + w.seconds;
}

void RoutineScheduler::End(Entry& e, bool stopped) {
  if (e.ended) return;
  e.ended = true;
  (stopped ? e.status->stopped : e.status->finished) = true;
  // Cleared before the entry can be freed, so Stop through an old handle finds null and does
  // nothing.
  e.status->entry = nullptr;
  if (e.owner) --e.owner_raw->routines_;
  // A running frame cannot be destroyed from inside; Compact frees it later.
  if (!e.running && e.coro) {
    e.coro.destroy();
    e.coro = {};
    e.keep.reset();
  }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  const auto& s = routine.Status();
  if (!s || !s->entry) return;
  End(*static_cast<Entry*>(s->entry), true);
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
  if (owner.routines_ == 0) return;
  for (auto& e : entries_)
    if (!e->ended && e->owner_raw == &owner) End(*e, true);
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) End(*e, true);
  // Inside a routine the entries must survive until it returns, so they stay marked and a later
  // Compact removes them.
  if (depth_ == 0) entries_.clear();
}

// A wait begun in frame 7 is not due before frame 8, even Seconds(0). The end-of-frame pass has no
// such test, so an EndOfFrame wait begun earlier in the same frame resumes in it. kTimeSlack lets
// a clock that lands just short of the deadline count as having reached it.
bool RoutineScheduler::Due(const Entry& e, bool end_of_frame) const {
  const RoutineWait& w = e.coro.promise().wait;
  using K = RoutineWait::Kind;
  if (end_of_frame) return w.kind == K::EndOfFrame;
  if (w.kind == K::EndOfFrame || w.frame >= time_->FrameCount()) return false;
  switch (w.kind) {
    case K::None:
    case K::NextFrame: return true;
    case K::Seconds: return time_->Now() + kTimeSlack >= w.deadline;
    case K::RealSeconds: return time_->UnscaledNow() + kTimeSlack >= w.deadline;
    case K::Until:
    case K::Finished: return !w.ready || w.ready();
    case K::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Run(bool end_of_frame) {
  // Routines started during the run begin with a wait of this frame, so the
  // snapshot of the count only saves work.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // Resuming a coroutine that is already running is undefined, so a nested run passes over it.
    if (e.ended || e.running) continue;
    if (!e.owner) {
      End(e, true);
      continue;
    }
    if (Due(e, end_of_frame)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::RunFrameWaits() { Run(false); }
void RoutineScheduler::RunEndOfFrame() { Run(true); }

void RoutineScheduler::Compact() {
  if (depth_ != 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended && !e->running; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return !e->ended; }));
}
}  // namespace engine
