// Locked shelves counting down with clears, and paid shelves opening for coins.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "tests/state/saved_file.h"

namespace board::testing {
namespace {

constexpr int E = 444;

// Records the not-enough-coins hint of the booster bar.
class FooterProbe final : public engine::ComponentOf<FooterProbe> {
 public:
  // The hint is called by this name, so the probe counts it without a real footer.
  static void RegisterOperations(engine::OperationTableOf<FooterProbe>& ops) { ops.Add("AdTEXT", &FooterProbe::AdTEXT); }
  void AdTEXT() { ++hints; }
  int hints = 0;
};

// Level 8 starts with shelves 0 and 1 chained and shelf 5 open, so clears on shelf 5 drive the
// locks.
class LockedShelfTest : public BoardFixture {
 protected:
  LockedShelfTest() : BoardFixture({.level = 8, .seed = 3}) {}

  // Clears a triple on open shelf `i` and lets everything settle.
  void ClearOn(size_t i, int kind) {
    // Putting the triple straight into the list and reporting the change skips the drag. The wait
    // afterwards lets one clear finish before the next begins, so each is counted separately.
    ShelfAt(i).SetItemList({kind, kind, kind});
    ShelfAt(i).HandleItemChange(true);
    Step(1.5);
  }
  std::string Counter(size_t i) { return std::to_string(ShelfAt(i).LockCounter()); }
};

TEST_F(LockedShelfTest, TheFirstLockCountsDownWithEachClearAndOpensAtTheFourth) {
  Shelf& lock = ShelfAt(0);
  ASSERT_EQ(lock.GetObject().Tag(), "ChainShelf");
  ASSERT_EQ(ShelfAt(1).GetObject().Tag(), "ChainShelf");
  EXPECT_FALSE(lock.SlotImage(0)->raycastTarget);
  std::vector<std::string> labels;
  for (int k = 0; k < 3; ++k) {
    ClearOn(5, 10 + k);
    labels.push_back(Counter(0));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Counter(1), "4") << "the second lock waits for the first";
  EXPECT_TRUE(lock.IsClosed());
  ClearOn(5, 20);
  // The fourth clear opens the lock instead of lowering the number, so the counter stays at 1 and
  // never shows 0.
  EXPECT_EQ(Counter(0), "1");
  EXPECT_FALSE(lock.IsClosed());
  EXPECT_EQ(lock.GetObject().Tag(), "MainShelf");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(lock.SlotImage(i)->raycastTarget) << "slot " << i;
  EXPECT_EQ(Count("sound_chainunlock"), 1);
  ClearOn(5, 21);
  EXPECT_EQ(Counter(1), "3") << "now the second lock counts";
}

TEST_F(LockedShelfTest, AClearDuringTheUnlockStartsNoSecondUnlock) {
  for (int k = 0; k < 3; ++k) ClearOn(5, 10 + k);
  // When the first triple goes, the back row moves forward and clears at once. That makes a fifth
  // clear while shelf 0 is still opening.
  ShelfAt(5).SetItemList({30, 30, 30, 31, 31, 31});
  ShelfAt(5).HandleItemChange(true);  // two clears in a row, the second during the unlock
  Step(3);
  EXPECT_EQ(Count("sound_chainunlock"), 1);
  EXPECT_FALSE(ShelfAt(0).IsClosed());
  EXPECT_EQ(Counter(1), "4") << "the opening shelf still carried the tag, so it took that count";
}

class PaidShelfTest : public BoardFixture {
 protected:
  // Level 17 ends with the paid shelf, which Paid() relies on by taking the last one. The probe
  // sits on an object named FooterPanel so that the hint finds it.
  PaidShelfTest() : BoardFixture({.level = 17, .seed = 3}) {
    engine::Object& footer = session.GetWorld().CreateObject("FooterPanel");
    probe = &footer.AddComponent<FooterProbe>();
  }
  Shelf& Paid() { return *session.Shelves().back(); }
  void Pay() {
    session.Tap(LevelSession::CenterOf(*Paid().AdButton));
    // The tap needs frames to be handled before a test reads the coins.
    session.GetHarness().StepFrames(2);
  }
  FooterProbe* probe = nullptr;
};

TEST_F(PaidShelfTest, ForFortyCoinsItOpensWithSixEmptySlots) {
  session.Mode().Coin = 40;
  // Saving the 40 coins first means a payment that was not saved would still show 40 in the
  // record.
  session.Mode().Saving();
  ASSERT_TRUE(Paid().IsClosed());
  ASSERT_TRUE(Paid().BlueLockCh->ActiveSelf());
  ASSERT_FALSE(Paid().ChainNum->ActiveSelf());
  Pay();
  // Checked before time moves on, because the price is taken at the press and not when the unlock
  // ends.
  EXPECT_EQ(session.Mode().Coin, 0);
  EXPECT_EQ(state_test::SavedRecord()["Coin"], 0) << "the payment is saved at once";
  Step(2);
  EXPECT_FALSE(Paid().IsClosed());
  EXPECT_EQ(Paid().GetObject().Tag(), "MainShelf");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Paid().First6SpriteGO[size_t(i)]->Tag(), "Empty") << "slot " << i;
  // Its empty back slots take drops now.
  SetLists({{1, 2, 3}});
  // Slot 4 is the middle of the back row, so the list becomes three empties, then E, 1, E.
  // Dropping the empty front row and the trailing empty leaves E, 1.
  session.Drag(Slot(0, 0), LevelSession::CenterOf(*Paid().First6SpriteGO[4]));
  session.Settle();
  // The empty front row then advances, bringing the item forward.
  EXPECT_EQ(Paid().AllItemsID(), (std::vector<int>{E, 1}));
}

TEST_F(PaidShelfTest, WithTooFewCoinsOnlyTheHintShows) {
  session.Mode().Coin = 39;
  Pay();
  Step(2);
  EXPECT_EQ(session.Mode().Coin, 39);
  EXPECT_EQ(probe->hints, 1);
  EXPECT_TRUE(Paid().IsClosed());
}

TEST_F(PaidShelfTest, PressingPayAgainDuringTheUnlockChargesNothingMore) {
  session.Mode().Coin = 100;
  Pay();
  // The second press falls within the unlock and the third comes after it, yet only one price is
  // taken: 100 - 40 = 60.
  Pay();
  Step(2);
  Pay();
  EXPECT_EQ(session.Mode().Coin, 60);
  EXPECT_EQ(state_test::SavedRecord()["Coin"], 60);
  EXPECT_FALSE(Paid().IsClosed());
}

TEST_F(PaidShelfTest, AClosedPaidShelfDoesNotCountDown) {
  SetLists({{4, 4, 4}});
  ShelfAt(0).HandleItemChange(true);
  Step(1.5);
  // The same kind of clear lowers a chained lock from 4 to 3, but a paid shelf keeps its 4.
  EXPECT_EQ(Paid().LockCounter(), 4);
  EXPECT_TRUE(Paid().IsClosed());
}

}  // namespace
}  // namespace board::testing
