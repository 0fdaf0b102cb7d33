// The home screen's scene-free rules: box counters, star targets, the badge,
// the quit penalty and the heart label.
#include "home/rewards/home_rules.h"
#include "home/widgets/heart_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks pure functions by value: each test passes plain numbers in and compares the returned
// text, count or flag. There is no scene, fixture or shared state, so the tests can run in any
// order. The two box counters return a pair, the progress text and the number of boxes ready, and
// their tables check both halves together because one leftover amount feeds both.
TEST(MistryBoxCountTest, OneBoxForEveryFiveLevelsWon) {
  struct Case {
    int level, claimed;
    std::string progress;
    int ready;
  };
  // Each claimed box uses up five levels, and the rest is split into boxes ready and progress.
  // With 12 won and 1 claimed, 12 - 5 = 7 leaves one box ready and "2/5". A leftover that is an
  // exact multiple of five shows a full "5/5", as 10 won and 0 claimed does with two ready, while
  // a leftover of zero shows "0/5".
  for (const Case& c : std::vector<Case>{{0, 0, "0/5", 0},
                                         {5, 0, "5/5", 1},
                                         {5, 1, "0/5", 0},
                                         {6, 1, "1/5", 0},
                                         {7, 1, "2/5", 0},
                                         {12, 1, "2/5", 1},
                                         {10, 0, "5/5", 2}}) {
    SCOPED_TRACE(std::to_string(c.level) + " won, " + std::to_string(c.claimed) + " claimed");
    const home::BoxCounter count = home::MistryBoxCount(c.level, c.claimed);
    EXPECT_EQ(count.progress, c.progress);
    EXPECT_EQ(count.ready, c.ready);
  }
}

TEST(CubeBoxCountTest, CubesTowardTheNextBoxAndTheBoxesReady) {
  struct Case {
    int cubes, claimed;
    std::string progress;
    int ready;
  };
  // The claimed count picks the first price still to pay, and the cubes are then spent price by
  // price. With 23 cubes and none claimed, 9 and 14 are paid, so two boxes are ready and 0 of the
  // next 20 remain. Prices already claimed are not charged again: 1 cube after one claim reads
  // "1/14".
  for (const Case& c : std::vector<Case>{{0, 0, "0/9", 0},
                                         {9, 0, "0/14", 1},
                                         {10, 0, "1/14", 1},
                                         {23, 0, "0/20", 2},
                                         {24, 0, "1/20", 2},
                                         {1, 1, "1/14", 0},
                                         // the last box: no entry past it is read
                                         {4999, 12, "4999/5000", 0},
                                         {5000, 12, "5000/5000", 1},
                                         {7000, 12, "5000/5000", 1},
                                         // every box claimed: nothing is ready, whatever the cubes
                                         {100000, 13, "0/5000", 0},
                                         {0, 14, "0/5000", 0}}) {
    SCOPED_TRACE(std::to_string(c.cubes) + " cubes, " + std::to_string(c.claimed) + " claimed");
    const home::BoxCounter count = home::CubeBoxCount(c.cubes, c.claimed);
    EXPECT_EQ(count.progress, c.progress);
    EXPECT_EQ(count.ready, c.ready);
  }
  // More cubes than every box left costs: each of them is ready.
  EXPECT_EQ(home::CubeBoxCount(1000000, 0).ready, 13);
}

TEST(StarTargetTest, ABoxIsDueOnceTheGoldHasReachedTheTargetAndNeverPastTheLastOne) {
  // The second argument is how many boxes have been opened, and it selects the target: 250 for
  // none, 650 for one. From 12 on no box is due, although StarTarget still returns a number to
  // display.
  EXPECT_FALSE(home::ProgressBoxDue(249, 0));
  EXPECT_TRUE(home::ProgressBoxDue(250, 0)) << "exactly at the target";
  EXPECT_TRUE(home::ProgressBoxDue(251, 0));
  EXPECT_TRUE(home::ProgressBoxDue(200000, 11));
  EXPECT_FALSE(home::ProgressBoxDue(999999, 12)) << "every box has been opened";
  EXPECT_EQ(home::StarTarget(12), 200000) << "the last target stays";
  EXPECT_EQ(home::StarTarget(40), 200000);
  EXPECT_EQ(home::StarTarget(1), 650);
}

TEST(QuitPenaltyTest, OneHeartUnlessUnlimitedAndNeverBelowZero) {
  EXPECT_EQ(home::HeartsAfterQuit(1, false), 0);
  EXPECT_EQ(home::HeartsAfterQuit(5, false), 4);
  EXPECT_EQ(home::HeartsAfterQuit(0, false), 0);
  EXPECT_EQ(home::HeartsAfterQuit(5, true), 5);
}

TEST(UpgradeBadgeTest, CountsTheOfferedRowsWithinTheGems) {
  EXPECT_EQ(home::OfferedRows(20, 18, 3), 2) << "two items left";
  // The rows offered are the smaller of the items left and the batch size: 20 - 18 = 2 is below 3,
  // while 20 - 15 = 5 is cut to 2.
  EXPECT_EQ(home::OfferedRows(20, 15, 2), 2) << "the current batch";
  EXPECT_EQ(home::OfferedRows(20, 20, 3), 0);
  EXPECT_EQ(home::AffordableCount({3, 4, 5}, 2), 0);
  // Each price is compared with the gems on its own, not as a running total: 4 gems cover 3 and 4
  // separately, though not both together.
  EXPECT_EQ(home::AffordableCount({3, 4, 5}, 4), 2);
  EXPECT_EQ(home::AffordableCount({}, 40), 0);
}

TEST(HeartCountdownTest, TwoDigitMinutesAndSecondsAndNothingAtZero) {
  // Fractions of a second are dropped, so 599.95 reads as 599 seconds, 9 * 60 + 59. Rounding would
  // give "10:00".
  EXPECT_EQ(home::HeartCountdown(599.95f), "09:59");
  EXPECT_EQ(home::HeartCountdown(61), "01:01");
  EXPECT_EQ(home::HeartCountdown(0.5f), "") << "the previous text stays";
  EXPECT_EQ(home::HeartCountdown(2400), "40:00");
}

TEST(CountStepTest, InterimCountsRoundHalvesToEven) {
  EXPECT_EQ(home::CountStep(0, 5, 0.5f), 2);  // 2.5
  EXPECT_EQ(home::CountStep(0, 7, 0.5f), 4);  // 3.5
  // Without the clamp, a fraction of 1.5 would overshoot to 200 + 50 * 1.5 = 275.
  EXPECT_EQ(home::CountStep(200, 250, 1.5f), 250) << "clamped";
  EXPECT_EQ(home::CountBeforeSlash("120/250"), 120);
  EXPECT_EQ(home::CountBeforeSlash("x/250"), 0);
}

}  // namespace
