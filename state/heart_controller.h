#pragma once
// Heart regeneration as the screens ask for it: each ask grants the hearts
// earned on the wall clock since the running step began, saves, and returns
// the seconds to the next heart. Needs GameMode::Instance. Survives scene loads.
#include "engine/component.h"
#include "engine/handle.h"
#include "state/heart_regen.h"

namespace state {

class HeartController final : public engine::ComponentOf<HeartController> {
 public:
  // Set when the first controller is created.
  static engine::Handle<HeartController> Instance;

  int maxHearts = kMaxHearts;
  // Step length in seconds by the heart count at which the step began.
  HeartSteps HeartsTime = kHeartSteps;

  // Seconds to the next heart, 0 when full; 0 or less asks the caller to ask
  // again next tick. isFromOut: a screen shown or refreshed.
  int UpdateHeartTimerUI(bool isFromOut);
  // Whole steps walked from startIndex that fit into totalSeconds.
  [[nodiscard]] int HeartsToRestore(int totalSeconds, int startIndex) const;

 private:
  void OnCreate() override;
};

}  // namespace state
