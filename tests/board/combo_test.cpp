// The combo meter: steps, praise, the drain with pause and resume, and the
// coins it counts on arrival.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace board::testing {
namespace {

class ComboTest : public BoardFixture {
 protected:
  Combo& combo() { return *session.GetCombo(); }
};

TEST_F(ComboTest, EachStepRaisesTheCountByOneWhateverItIsGiven) {
  // The step is given 5 while the count is 0. Label, praise and sound follow the 5, but the count
  // only goes to 1.
  combo().UpdateCombo(5);
  EXPECT_EQ(combo().Count, 1);
  EXPECT_EQ(combo().CountText->Text(), "X5");
  EXPECT_EQ(combo().FrontText->Text(), "گل کاشتی!");
  EXPECT_EQ(combo().BackText->Text(), "گل کاشتی!");
  EXPECT_TRUE(combo().image->ActiveSelf());
  EXPECT_EQ(Count("sound_combo5"), 1);
  EXPECT_FLOAT_EQ(session.Mode().comboFillAmount, 1);
}

TEST_F(ComboTest, TheTenthStepAndLaterShowTheLastPraise) {
  for (int i = 0; i < 12; ++i) combo().UpdateCombo(combo().Count + 1);
  EXPECT_EQ(combo().Count, 12);
  EXPECT_EQ(combo().CountText->Text(), "X12");
  EXPECT_EQ(combo().FrontText->Text(), "افسانهای!");
  // The steps passed are 1 to 12, and 10, 11 and 12 share the last sound, hence three plays.
  EXPECT_EQ(Count("sound_combo10"), 3);
}

TEST_F(ComboTest, ZeroOrLessEndsTheCombo) {
  combo().UpdateCombo(1);
  combo().UpdateCombo(0);
  EXPECT_EQ(combo().Count, 0);
  EXPECT_EQ(combo().CountText->Text(), "");
  EXPECT_FALSE(combo().image->ActiveSelf());
}

TEST_F(ComboTest, TheMeterDrainsInEightSecondsAndThenHides) {
  combo().UpdateCombo(1);
  Step(4);
  EXPECT_NEAR(combo().fillImage->GetFillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(combo().Count, 1);
  // Brings the total to 8.1 s, a little past the end, so that frame rounding cannot leave the
  // meter running.
  Step(4.1);
  EXPECT_EQ(combo().Count, 0);
  EXPECT_FALSE(combo().image->ActiveSelf());
  EXPECT_EQ(combo().FrontText->Text(), "شروع");
  EXPECT_EQ(combo().CountText->Text(), "");
}

TEST_F(ComboTest, APauseKeepsTheFillAndTheResumeDrainsAFullEightSecondsFromThere) {
  combo().UpdateCombo(1);
  Step(3);
  session.Mode().isComboPaused = true;
  Step(1);
  EXPECT_NEAR(session.Mode().comboFillAmount, 0.625f, 0.01f);
  EXPECT_EQ(combo().Count, 1) << "a pause keeps the count";
  session.Mode().isComboPaused = false;
  // Clearing the flag does not restart the meter; a new drain has to be started from the stored
  // fill, 1 - 3/8 = 0.625.
  combo().StartDrain(session.Mode().comboFillAmount);
  Step(7.5);
  EXPECT_EQ(combo().Count, 1);
  // After 7.5 of 8 s a sixteenth of the starting fill is left.
  EXPECT_NEAR(combo().fillImage->GetFillAmount(), 0.625f / 16, 0.01f);
  Step(0.6);
  EXPECT_EQ(combo().Count, 0);
}

// A coin's worth is settled when it lands, not when it is made. The second coin leaves during a
// combo of 2, but the combo ends in flight, so it adds one: 2 + 1 = 3.
TEST_F(ComboTest, ACountedCoinAddsTwoInAComboAndOneOnceItHasEnded) {
  engine::Object& from = *ShelfAt(0).First6SpriteGO[0];
  combo().UpdateCombo(1);
  combo().UpdateCombo(2);
  combo().MakeCoin(from, false, false);
  // Long enough for the coin to land, but well inside the 8 s drain, so the combo still stands at
  // 2.
  Step(1.5);
  EXPECT_EQ(session.Coins(), 2);
  combo().MakeCoin(from, false, false);
  combo().UpdateCombo(0);
  Step(1.5);
  EXPECT_EQ(session.Coins(), 3);
  combo().MakeCoin(from, true, false);
  Step(1.5);
  EXPECT_EQ(session.Coins(), 3) << "a coin for show counts nothing";
}

TEST_F(ComboTest, ACubeFlightRaisesTheCubeCounterOnArrival) {
  combo().MakeCube(*ShelfAt(0).First6SpriteGO[0], nullptr, false);
  // Checked before any frame runs: the counter must not move until the cube has landed.
  EXPECT_EQ(session.Cubes(), 0);
  Step(1.5);
  EXPECT_EQ(session.Cubes(), 1);
  EXPECT_EQ(Count("sound_cube"), 1);
}

}  // namespace
}  // namespace board::testing
