#pragma once
// Hearts come back over wall-clock time: no timer runs, each ask compares the
// clock with the start of the running step and grants what has been earned.
#include <array>
#include <cstdint>

#include "engine/wall_clock.h"

namespace state {

// The player-state fields the regeneration owns.
struct HeartState {
  int HeartCount = 5;
  engine::DateTime HeartTime;
  int LastHeartNeed = 5;
  bool isLastHeartNeed = false;
};

// Step lengths in seconds, indexed by the heart count at which a step began.
using HeartSteps = std::array<int, 5>;
inline constexpr HeartSteps kHeartSteps = {600, 1200, 1800, 2400, 3000};
inline constexpr int kMaxHearts = 5;

struct HeartUpdate {
  int seconds = 0;       // to the next heart; 0 or less means "ask again next tick"
  bool changed = false;  // the state was changed and wants saving
};

// Whole steps of `steps`, walked from `startIndex` to the end, that fit into
// `totalSeconds`.
[[nodiscard]] int HeartsToRestore(int64_t totalSeconds, int startIndex, const HeartSteps& steps);

// One ask at `now`. `isFromOut`: a screen shown or refreshed (growing steps);
// else a countdown that ran out or a heart just bought (all at the current step).
[[nodiscard]] HeartUpdate UpdateHearts(HeartState& state, const engine::DateTime& now, bool isFromOut,
                                       const HeartSteps& steps = kHeartSteps, int maxHearts = kMaxHearts);

}  // namespace state
