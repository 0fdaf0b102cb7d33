#include "state/heart_regen.h"

#include <gtest/gtest.h>

namespace {

using state::HeartState;
using state::UpdateHearts;

const engine::DateTime kNow = engine::DateTime::FromCivil(2025, 3, 1, 21, 0, 0, 0, engine::DateTimeKind::Local, 12600);

struct HeartCase {
  const char* name;
  int hearts;
  bool running;      // a step is running
  int stepIndex;     // LastHeartNeed when running
  double began;      // seconds since HeartTime
  bool isFromOut;
  int heartsAfter;
  int indexAfter;
  double beganAfter;  // seconds since the new HeartTime
  int result;
  bool changed;
  friend void PrintTo(const HeartCase& c, std::ostream* os) { *os << c.name; }
};

class HeartRegenTest : public ::testing::TestWithParam<HeartCase> {};

TEST_P(HeartRegenTest, GrantsTheHeartsEarnedSinceTheStepBegan) {
  const auto& c = GetParam();
  HeartState s{c.hearts, kNow.AddSeconds(-c.began), c.running ? c.stepIndex : 5, c.running};
  auto u = UpdateHearts(s, kNow, c.isFromOut);
  EXPECT_EQ(u.seconds, c.result);
  EXPECT_EQ(u.changed, c.changed);
  EXPECT_EQ(s.HeartCount, c.heartsAfter);
  EXPECT_EQ(s.LastHeartNeed, c.indexAfter);
  EXPECT_EQ(kNow.SecondsSince(s.HeartTime), c.beganAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HeartRegenTest,
    ::testing::Values(
        // The walk fits 600 (900 left, below 1200): one heart; the 1200 s step began 300 s ago.
        HeartCase{"WalkFromZero", 0, true, 0, 1500, true, 1, 1, 300, 900, true},
        // Every heart at the running step's length: 1500 / 600 = 2.
        HeartCase{"DivideFromZero", 0, true, 0, 1500, false, 2, 2, 300, 1500, true},
        HeartCase{"NoHeartYet", 3, true, 3, 100, true, 3, 3, 100, 2300, false},
        HeartCase{"StepStartsOnFirstAsk", 2, false, 0, 100, true, 2, 2, 100, 1700, true},
        HeartCase{"ExactlyOneStepWalk", 0, true, 0, 600, true, 1, 1, 0, 0, true},
        HeartCase{"ExactlyOneStepDivide", 0, true, 0, 600, false, 1, 1, 0, 0, true},
        HeartCase{"FourHeartsLastStep", 4, true, 4, 3000, true, 5, 4, 0, 0, true},
        // 1800 + 2400 + 3000 fit into 10,000 s, capped by the three missing hearts.
        HeartCase{"WalkCappedAtFive", 2, true, 2, 10000, true, 5, 2, 0, 0, true},
        HeartCase{"FullRestartsTheClock", 5, false, 5, 5000, true, 5, 5, 0, 0, true},
        HeartCase{"FullEndsARunningStep", 5, true, 2, 50, false, 5, 2, 0, 0, true},
        // Hearts lost during a step begun at 3: the old step's remainder outlasts the new one.
        HeartCase{"RemainderLongerThanNewStep", 0, true, 3, 4700, false, 1, 1, 2300, -1100, true},
        // The clock set back before the step began.
        HeartCase{"ClockSetBack", 2, true, 2, -400, true, 2, 2, -400, 0, false},
        // An index from a damaged save stays inside the table.
        HeartCase{"IndexOutOfTable", 1, true, 9, 3100, false, 2, 2, 100, 1700, true},
        HeartCase{"NegativeIndex", 0, true, -3, 700, false, 1, 1, 100, 1100, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeartRegenFollowUpTest, AfterAnExactStepTheCountdownResumesAfterOneSecond) {
  HeartState s{0, kNow.AddSeconds(-600), 0, true};
  EXPECT_EQ(UpdateHearts(s, kNow, true).seconds, 0);
  EXPECT_EQ(UpdateHearts(s, kNow.AddSeconds(0.5), true).seconds, 0);
  EXPECT_EQ(UpdateHearts(s, kNow.AddSeconds(1), true).seconds, 1199);
  EXPECT_EQ(s.HeartCount, 1);
}

TEST(HeartRegenFollowUpTest, ANegativeResultMeansTheNextAskGrantsTheHeart) {
  HeartState s{0, kNow.AddSeconds(-4700), 3, true};
  ASSERT_LT(UpdateHearts(s, kNow, false).seconds, 0);
  auto next = UpdateHearts(s, kNow.AddSeconds(0.1), false);
  EXPECT_EQ(s.HeartCount, 2);
  EXPECT_GT(next.seconds, 0);
}

TEST(HeartsToRestoreTest, WalksGrowingStepsFromTheStartIndex) {
  struct Case { int64_t seconds; int start; int hearts; };
  const Case cases[] = {{0, 0, 0}, {599, 0, 0}, {600, 0, 1}, {1799, 0, 1}, {1800, 0, 2}, {9000, 0, 5},
                        {1000000, 0, 5}, {1000000, 3, 2}, {2399, 3, 0}, {5400, 3, 2}, {-5, 0, 0}, {10000, 5, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(state::HeartsToRestore(c.seconds, c.start, state::kHeartSteps), c.hearts)
        << c.seconds << " s from " << c.start;
}

}  // namespace
