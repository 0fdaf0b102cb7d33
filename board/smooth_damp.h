#pragma once
// Critically damped smoothing toward a target, as the drag scale and the
// fly-back use it: `velocity` carries over between calls.
#include <algorithm>

#include "engine/math.h"

namespace board {

[[nodiscard]] inline engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                                             float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 change = current - target;
  const engine::Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  engine::Vec3 out = target + (change + temp) * decay;
  // Never overshoot the target.
  const engine::Vec3 toTarget = target - current;
  const engine::Vec3 past = out - target;
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : engine::Vec3{};
  }
  return out;
}

}  // namespace board
