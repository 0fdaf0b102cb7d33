/*
 * Turns the time elapsed since HeartTime into hearts, capped at the maximum. LastHeartNeed holds
 * the count at which the running step began, and so selects the step length; it is refreshed when
 * hearts are granted.
 */
#include "state/heart_regen.h"

#include <algorithm>

namespace state {
namespace {

// The index comes from the save file: keep it inside the table.
int StepIndex(int index) { return std::clamp(index, 0, int(kHeartSteps.size()) - 1); }

}  // namespace

// From index 0, 2000 seconds pay for 600 and 1200; the 200 left are short of 1800, so the result
// is 2.
int HeartsToRestore(int64_t totalSeconds, int startIndex, const HeartSteps& steps) {
  int count = 0;
  for (int i = std::max(startIndex, 0); i < int(steps.size()); ++i) {
    if (totalSeconds < steps[size_t(i)]) break;
    totalSeconds -= steps[size_t(i)];
    ++count;
  }
  return count;
}

HeartUpdate UpdateHearts(HeartState& s, const engine::DateTime& now, bool isFromOut, const HeartSteps& steps,
                         int maxHearts) {
  HeartUpdate result;
  if (s.HeartCount >= maxHearts) {
    // Full: the clock restarts, so a step that begins at the next loss counts from here.
    s.HeartTime = now;
    s.isLastHeartNeed = false;
    result.changed = true;
    return result;
  }
  // Fixed once per step, so losing another heart midway does not change the running step's length.
  if (!s.isLastHeartNeed) {
    s.LastHeartNeed = s.HeartCount;
    s.isLastHeartNeed = true;
    result.changed = true;
  }
  const int64_t secs = (now.ticks - s.HeartTime.ticks) / engine::DateTime::kTicksPerSecond;
  const int64_t step = steps[size_t(StepIndex(s.LastHeartNeed))];
  const int64_t room = maxHearts - s.HeartCount;
  const int64_t earned = isFromOut ? HeartsToRestore(secs, StepIndex(s.LastHeartNeed), steps) : secs / step;
  const int64_t gain = std::min(room, earned);

  int64_t rem = 0;
  if (gain <= 0) {
    rem = secs % step;
  } else {
    s.HeartCount += int(gain);
    if (s.HeartCount >= maxHearts) {
      s.HeartCount = maxHearts;
      s.HeartTime = now;
    } else {
      s.LastHeartNeed = s.HeartCount;
      // With 2 hearts, a step begun at 2 and 2000 seconds gone, one heart is granted for 1800. The
      // other 200 count towards the next step, which leaves 2400 - 200 = 2200 seconds.
      rem = secs % step;
      s.HeartTime = now.AddSeconds(-double(rem));
    }
    result.changed = true;
  }
  result.seconds = rem >= 1 ? steps[size_t(StepIndex(s.LastHeartNeed))] - int(rem) : 0;
  return result;
}

}  // namespace state
