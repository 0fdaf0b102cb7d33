#pragma once
// Runs the routines of one world; components start and stop them through
// their own methods, the world resumes them at fixed points of the frame.
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` up to its first wait; `keep` lives as long as it does.
  RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> keep);
  void Stop(const RoutineHandle& routine);
  void StopOwnedBy(const Component& owner);
  void StopAll();
  // Resumes what waits for a frame, seconds, a condition or a routine.
  void RunFrameWaits();
  // Resumes what waits for the end of the frame.
  void RunEndOfFrame();
  [[nodiscard]] size_t RunningCount() const;

 private:
  struct Entry;
  void Resume(Entry& e);
  void End(Entry& e, bool stopped);
  [[nodiscard]] bool Due(const Entry& e, bool end_of_frame) const;
  void Run(bool end_of_frame);
  void Compact();

  const Time* time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;  // nested runs (a routine started from a routine)
};

}  // namespace engine
