/*
 * Maps progress from 0 to 1 onto an eased value, and gives each ease its name as text. The power
 * eases share three helpers; the sine and Back eases are written out in place.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The usual overshoot of the Back eases (about 10 %).
constexpr float kBack = 1.70158f;
// About 2.595; the larger factor serves the two half-length curves of InOutBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

float InPow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
// InPow turned around both axes, so it starts fast and settles at 1.
float OutPow(float t, int n) { return 1 - InPow(1 - t, n); }
float InOutPow(float t, int n) {
  // Two half-size curves that meet at 0.5: for n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
  // 0.875.
  return t < 0.5f ? InPow(2 * t, n) / 2 : 1 - InPow(2 - 2 * t, n) / 2;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  // Only the input is limited. The Back eases still return values outside 0 to 1, so callers must
  // accept those.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return (1 - std::cos(t * 2 * kHalfPi)) / 2;
    // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors this, with about
    // 1.088 at the same t.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      // u now runs from -1 to 0. At -1 the formula below gives 0.5, where the first half ended.
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
  }
  // Reached only for a value outside the listed eases, which then acts as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
  }
  // Such a value has no name, so the result is empty.
  return "";
}

}  // namespace engine
