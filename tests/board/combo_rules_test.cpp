/*
 * Checks the combo's rules as plain functions and the drain of its meter as a small state machine,
 * with no scene or real clock. The functions map a count to praise, label, next count and rewards.
 * ComboDrain is ticked by hand with a frame length and a pause flag, and a paused drain is resumed
 * by building a new one from its fill.
 */
#include "board/combo_rules.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Counts 1 to 10 have a sound each; anything higher stays with the tenth.
TEST(ComboRules, PraiseByCount) {
  struct Case { int count; std::string_view text; std::string_view sound; };
  const Case cases[] = {
      {1, "ایول!", "sound_combo1"},
      {2, "دمت گرم!", "sound_combo2"},
      {3, "ترکوندی!", "sound_combo3"},
      {4, "عالی!", "sound_combo4"},
      {5, "گل کاشتی!", "sound_combo5"},
      {6, "باورنکردنی!", "sound_combo6"},
      {7, "حرفهای!", "sound_combo7"},
      {8, "بینظیر!", "sound_combo8"},
      {9, "محشرررر!", "sound_combo9"},
      {10, "افسانهای!", "sound_combo10"},
      {11, "افسانهای!", "sound_combo10"},
      {40, "افسانهای!", "sound_combo10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const Praise p = PraiseFor(c.count);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.sound, c.sound);
  }
  EXPECT_EQ(kComboIdleText, "\u0634\u0631\u0648\u0639");
}

TEST(ComboRules, CountRisesByOneWhateverTheStepSays) {
  struct Case { int current; int count; int next; std::string label; };
  const Case cases[] = {
      {0, 1, 1, "X1"},
      {1, 2, 2, "X2"},
      {0, 5, 1, "X5"},   // the magnet passes Count + its triples; the label follows count
      {3, 0, 0, ""},     // 0 or less ends the combo
      {3, -2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " step " << c.count);
    // Only the sign of the step matters for the count, so 5 from 0 still gives 1, while the label
    // shows the step itself.
    EXPECT_EQ(NextComboCount(c.current, c.count), c.next);
    EXPECT_EQ(ComboCountText(c.count), c.label);
  }
}

// The count at the moment of arrival decides: it takes at least 2 to earn two gold. With the flag
// set, even a count of 5 earns one.
TEST(ComboRules, CountedCoinArrival) {
  EXPECT_EQ(CoinArrivalGold(false, 0), 1);  // the combo ended before it arrived
  EXPECT_EQ(CoinArrivalGold(false, 1), 1);
  EXPECT_EQ(CoinArrivalGold(false, 2), 2);
  EXPECT_EQ(CoinArrivalGold(false, 9), 2);
  EXPECT_EQ(CoinArrivalGold(true, 5), 1);
}

// The first reward equals the number of cube items cleared. The second is 1, or 2 with a star. The
// third is 0 when no clear came before and matches the second otherwise.
TEST(ComboRules, WhatAClearEarns) {
  struct Case { std::array<int, 3> cleared; bool star; int before; ClearRewards earned; };
  const Case cases[] = {
      {{5, 5, 5}, false, 0, {0, 1, 0}},        // first clear: no coin for show
      {{5, 5666, 5}, false, 0, {1, 1, 0}},
      {{5, 5, 5}, false, 1, {0, 1, 1}},        // second clear in a row
      {{2666, 2666, 2666}, true, 3, {3, 2, 2}},
      {{5, 5, 5}, true, 0, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "star " << c.star << " before " << c.before);
    EXPECT_EQ(PlanClearRewards(c.cleared, c.star, c.before), c.earned);
  }
}

// Frames of 1/8 s keep the arithmetic exact.
constexpr float kFrame = 0.125f;

TEST(ComboDrain, RunsOutEightSecondsAfterTheStep) {
  ComboDrain drain(1.0f, 0.4f);
  // 64 frames of 1/8 s are exactly 8 s. The frame that brings the fill to 0 still reports Running,
  // and RanOut follows on the next one. The second constructor value, 0.4, does not shorten the
  // drain.
  for (int frame = 0; frame < 64; ++frame) ASSERT_EQ(drain.Tick(kFrame, false), DrainState::Running) << frame;
  EXPECT_EQ(drain.Fill(), 0.0f);
  EXPECT_EQ(drain.Tick(kFrame, false), DrainState::RanOut);
  EXPECT_EQ(drain.Tick(kFrame, false), DrainState::RanOut);
}

TEST(ComboDrain, PauseKeepsTheFillAndTheResumeTakesAFullEightSeconds) {
  ComboDrain drain(1.0f, 1.0f);
  for (int frame = 0; frame < 24; ++frame) drain.Tick(kFrame, false);  // 3 s
  EXPECT_EQ(drain.Tick(kFrame, true), DrainState::Paused);
  EXPECT_FLOAT_EQ(drain.Fill(), 0.625f);
  EXPECT_EQ(drain.Tick(kFrame, false), DrainState::Paused);  // it does not go on by itself
  EXPECT_FLOAT_EQ(drain.Fill(), 0.625f);

  // The rest is spread over a new 8 s, so it drains more slowly: 4 s take 0.625 down to 0.3125,
  // not to 0.125.
  ComboDrain resumed(drain.Fill(), drain.Fill());
  for (int frame = 0; frame < 32; ++frame) resumed.Tick(kFrame, false);  // 4 s: half way
  EXPECT_FLOAT_EQ(resumed.Fill(), 0.3125f);
  for (int frame = 0; frame < 32; ++frame) resumed.Tick(kFrame, false);
  EXPECT_EQ(resumed.Tick(kFrame, false), DrainState::RanOut);
}

TEST(ComboDrain, FirstFrameAlwaysRuns) {
  ComboDrain longFrame(1.0f, 1.0f);
  // A frame of 20 s is longer than the whole drain, yet it reports Running once, with the fill
  // held at 0 instead of going negative.
  EXPECT_EQ(longFrame.Tick(20.0f, false), DrainState::Running);
  EXPECT_EQ(longFrame.Fill(), 0.0f);
  EXPECT_EQ(longFrame.Tick(kFrame, false), DrainState::RanOut);

  ComboDrain pausedAtOnce(1.0f, 0.3f);  // the bar keeps what it showed
  EXPECT_EQ(pausedAtOnce.Tick(kFrame, true), DrainState::Paused);
  EXPECT_FLOAT_EQ(pausedAtOnce.Fill(), 0.3f);
}

}  // namespace
}  // namespace board
