/*
 * Checks every listed easing curve against the same three rules: fixed ends and a known middle,
 * progress held to the range 0 to 1, and a path that leaves that range only for the Back family.
 * One table drives all three, so a new ease needs just one row.
 */
#include "engine/ease.h"

#include <gtest/gtest.h>

#include <string>

using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float atHalf;      // value at t = 0.5, from the usual easing tables
  bool overshoots;   // leaves [0, 1] on the way
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, PinnedAtBothEndsWithKnownMiddle) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::ApplyEase(c.ease, 0), 0, 1e-6);
  EXPECT_NEAR(engine::ApplyEase(c.ease, 1), 1, 1e-6);
  EXPECT_NEAR(engine::ApplyEase(c.ease, 0.5f), c.atHalf, 1e-4);
}

TEST_P(EaseTest, ProgressOutsideZeroToOneIsHeldAtTheEnds) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::ApplyEase(c.ease, -0.5f), 0, 1e-6);
  EXPECT_NEAR(engine::ApplyEase(c.ease, 3.0f), 1, 1e-6);
}

TEST_P(EaseTest, OnlyBackEasesLeaveTheRangeAndTheOthersNeverTurnBack) {
  const EaseCase& c = GetParam();
  // The bounds start at 0 and 1, so they move only if the curve leaves that range. The middle
  // value alone would not do: InOutBack passes through exactly 0.5 and overshoots elsewhere.
  float previous = 0, low = 0, high = 1;
  bool monotone = true;
  for (int i = 1; i <= 200; ++i) {
    float v = engine::ApplyEase(c.ease, i / 200.0f);
    // The small allowance keeps float rounding on flat stretches from counting as a turn back.
    monotone = monotone && v >= previous - 1e-6f;
    low = std::min(low, v);
    high = std::max(high, v);
    previous = v;
  }
  bool left = low < -1e-3f || high > 1 + 1e-3f;
  EXPECT_EQ(left, c.overshoots);
  // Back eases must reverse to return from their overshoot, so the rule cannot hold for them.
  if (!c.overshoots) {
    EXPECT_TRUE(monotone);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, false}, EaseCase{Ease::InQuad, 0.25f, false},
                      EaseCase{Ease::OutQuad, 0.75f, false}, EaseCase{Ease::InOutQuad, 0.5f, false},
                      EaseCase{Ease::InCubic, 0.125f, false}, EaseCase{Ease::OutCubic, 0.875f, false},
                      EaseCase{Ease::InOutCubic, 0.5f, false}, EaseCase{Ease::InQuart, 0.0625f, false},
                      EaseCase{Ease::OutQuart, 0.9375f, false}, EaseCase{Ease::InOutQuart, 0.5f, false},
                      EaseCase{Ease::InSine, 0.292893f, false}, EaseCase{Ease::OutSine, 0.707107f, false},
                      EaseCase{Ease::InOutSine, 0.5f, false}, EaseCase{Ease::InBack, -0.087698f, true},
                      EaseCase{Ease::OutBack, 1.087698f, true}, EaseCase{Ease::InOutBack, 0.5f, true}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(engine::EaseName(info.param.ease)); });

TEST(Ease, InOutQuartIsSlowAtBothEndsAndFastInTheMiddle) {
  // The fortune wheel's spin: nearly still in its first and last tenth.
  EXPECT_LT(engine::ApplyEase(Ease::InOutQuart, 0.1f), 0.001f);
  EXPECT_GT(engine::ApplyEase(Ease::InOutQuart, 0.9f), 0.999f);
  // The first half follows 8t^4: 0.25 gives 8/256, which is 0.03125, and 0.1 gives 0.0008, under
  // the limit above.
  EXPECT_NEAR(engine::ApplyEase(Ease::InOutQuart, 0.25f), 0.03125f, 1e-6);
}

}  // namespace
