#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurvePoint {
  float time;
  float value;
};

void ExpectPoints(const AnimationCurve& curve, std::initializer_list<CurvePoint> points) {
  for (const CurvePoint& p : points) {
    EXPECT_NEAR(curve.Evaluate(p.time), p.value, 1e-4) << "at time " << p.time;
  }
}

TEST(AnimationCurve, LinearCurveIsAStraightLineHeldBeyondItsKeys) {
  auto curve = AnimationCurve::Linear(0, 0, 2, 10);
  ExpectPoints(curve, {{-1, 0}, {0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 10}, {5, 10}});
  EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2);
}

TEST(AnimationCurve, EaseInOutIsFlatAtItsEndsAndHalfWayInTheMiddle) {
  auto curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  ExpectPoints(curve, {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}});
  // Flat ends: a tiny step from a key barely moves the value.
  EXPECT_LT(curve.Evaluate(0.01f), 0.001f);
  EXPECT_GT(curve.Evaluate(0.99f), 0.999f);
}

TEST(AnimationCurve, TangentsAreSlopesPerSecond) {
  // Leaving 0 with slope 2, arriving flat at (1, 1): Hermite gives 0.75 at
  // half way. Stretched to 2 s with the same slope per second the middle value
  // changes, which is what a curve with wrongly scaled tangents gets wrong.
  AnimationCurve oneSecond({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_NEAR(oneSecond.Evaluate(0.5f), 0.75f, 1e-5);
  AnimationCurve twoSeconds({{0, 0, 0, 2}, {2, 1, 0, 0}});
  EXPECT_NEAR(twoSeconds.Evaluate(1), 1.0f, 1e-5);
}

TEST(AnimationCurve, KeysAreSortedByTimeWhateverOrderTheyComeIn) {
  AnimationCurve curve({{2, 4, 2, 2}, {0, 0, 2, 2}, {1, 2, 2, 2}});
  ExpectPoints(curve, {{0.5f, 1}, {1.5f, 3}});
  EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2);
  int index = curve.AddKey({3, 0, 0, 0});
  EXPECT_EQ(index, 3);
  EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3);
  EXPECT_EQ(curve.AddKey({0.5f, 9, 0, 0}), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 9);
}

TEST(AnimationCurve, DegenerateCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(1), 0);
  EXPECT_EQ(empty.LastKeyTime(), 0);
  auto constant = AnimationCurve::Constant(3);
  ExpectPoints(constant, {{-5, 3}, {0, 3}, {7, 3}});
  // Two keys at one time: a step, not a division by zero.
  AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_FALSE(std::isnan(step.Evaluate(1)));
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5);
  EXPECT_FLOAT_EQ(step.Evaluate(std::nanf("")), 0);
}

}  // namespace
