#include "engine/time.h"

#include <algorithm>

#include "engine/bug.h"

namespace engine {
namespace {
// Never run more fixed steps than this in one frame, or a slow frame would
// make the next one slower still.
constexpr int kMaxFixedSteps = 8;
}  // namespace

void Time::SetTimeScale(float scale) {
  if (!ENGINE_CHECK(scale >= 0, "time scale must be 0 or more")) return;
  scale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!ENGINE_CHECK(seconds > 0, "the fixed step must be positive")) return;
  fixed_delta_ = seconds;
}

int Time::BeginFrame(double real_seconds) {
  real_seconds = std::max(0.0, real_seconds);
  ++frame_;
  unscaled_delta_ = static_cast<float>(real_seconds);
  unscaled_now_ += real_seconds;
  double game = std::min(real_seconds, double(max_delta_)) * scale_;
  delta_ = static_cast<float>(game);
  now_ += game;
  fixed_accumulator_ += game;
  int steps = 0;
  while (fixed_accumulator_ + kTimeSlack >= fixed_delta_ && steps < kMaxFixedSteps) {
    fixed_accumulator_ -= fixed_delta_;
    ++steps;
  }
  if (steps == kMaxFixedSteps) fixed_accumulator_ = std::min(fixed_accumulator_, double(fixed_delta_));
  return steps;
}
}  // namespace engine
