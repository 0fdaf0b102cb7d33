// The left column's two timed gifts: the invitation and the fortune wheel,
// their countdowns on the wall clock, and the wheel's spin and prizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/wall_clock.h"
#include "home/social/fortune_wheel.h"
#include "home/social/left_main_panel.h"
#include "home/shop/store_pages.h"
#include "tests/home/shop_fixture.h"

namespace shop_test {
namespace {

using home::LeftMainPanel;

// Checks the left column's two timed gifts through their ready flags, start times and button
// labels, and then the wheel's spin, prizes and layout. A flag that is true means the gift is
// ready and its label shows a word; false means the label counts down from the stored start time.
// Tests write that state into Mode and call ShowAt, which shows the main panel again so the column
// reads it afresh. Stepping the harness runs the countdown and the animations, while the wall
// clock is moved by Advance, so the two can be told apart.
class LeftColumnTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    box_ = &World().CreateObject("InviteBoxPanel");
    // Hidden from the start, so that a test can see the invitation open it.
    box_->SetActive(false);
    Build({.inviteBox = box_});
  }
  LeftMainPanel& Column() { return *LeftMainPanel::instance; }
  // The home screen shown again (as after a level) at `level`.
  void ShowAt(int level) {
    Mode().Level = level;
    // Turned off first because the column sets up its gifts on being shown, and an active panel
    // would see no change.
    Main().SetActive(false);
    Main().SetActive(true);
    H().StepFrames(1);
  }
  std::string InviteLabel() { return Column().SecText->Text(); }
  std::string WheelLabel() { return Column().ThirdText->Text(); }

  engine::Object* box_ = nullptr;
};

struct GiftLevel {
  int level;
  bool invite, wheel;
};
// GoogleTest finds this by argument lookup and prints the level in a failure instead of the
// struct's raw bytes.
void PrintTo(const GiftLevel& s, std::ostream* os) { *os << "level " << s.level; }
class GiftSetupTest : public LeftColumnTest, public ::testing::WithParamInterface<GiftLevel> {};

TEST_P(GiftSetupTest, EachGiftIsReadyAtItsFirstShowingFromItsLevel) {
  const GiftLevel c = GetParam();
  // A gift still locked at this level must leave its label untouched, so the text from before is
  // kept for comparison.
  const std::string inviteBefore = InviteLabel(), wheelBefore = WheelLabel();
  ShowAt(c.level);
  EXPECT_EQ(Mode().isInviteGot, c.invite);
  EXPECT_EQ(Mode().isFortuneWhGot, c.wheel);
  EXPECT_EQ(InviteLabel(), c.invite ? home::kInviteWord : inviteBefore);
  EXPECT_EQ(WheelLabel(), c.wheel ? home::kWheelWord : wheelBefore);
  // A ready gift's button is enlarged to 1.7; a locked one stays at its normal size.
  EXPECT_FLOAT_EQ(Column().SecBTN->GetTransform().LocalScale().x, c.invite ? 1.7f : 1.0f);
  EXPECT_FLOAT_EQ(Column().ThirdBTN->GetTransform().LocalScale().x, c.wheel ? 1.7f : 1.0f);
}

// The levels sit on both sides of each threshold: the invitation starts at 22 and the wheel at 29.
INSTANTIATE_TEST_SUITE_P(Levels, GiftSetupTest,
                         ::testing::Values(GiftLevel{21, false, false}, GiftLevel{22, true, false}, GiftLevel{28, true, false},
                                           GiftLevel{29, true, true}));

TEST_F(LeftColumnTest, AnInvitationSharesTheGameShowsTheBoxAndItsClaimStartsTheCooldown) {
  ShowAt(22);
  Column().InviteFriend();
  H().StepFrames(1);
  ASSERT_EQ(PopupName(), "InviteFriendPanel(Clone)");
  EXPECT_FALSE(Column().SecBTN->interactable) << "buttons are off under the popup";
  Click(*Popup(), "Card/ShareBTN");
  H().StepFrames(1);
  ASSERT_EQ(calls_.shares.size(), 1u);
  EXPECT_EQ(calls_.shares[0].title, "Share Via");
  EXPECT_EQ(calls_.shares[0].subject, "Velumbra");
  EXPECT_NE(calls_.shares[0].text.find("Velumbra،یه بازی خیلی باحال"), std::string::npos);
  EXPECT_NE(calls_.shares[0].text.find(home::kThisGameStorePage), std::string::npos);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(box_->ActiveSelf());
  EXPECT_TRUE(Column().SecBTN->interactable);

  // The box's claim restarts the cooldown; the running countdown picks it up.
  Mode().isInviteGot = false;
  Mode().InviteTime = engine::WallClock::Now();
  H().StepSeconds(0.1);
  // The cooldown is 28800 seconds; a moment later slightly less is left, and the label drops the
  // fraction: 28799 is 7 h 59 min 59 s.
  EXPECT_EQ(InviteLabel(), "07:59:59");
  Column().InviteFriend();
  H().StepFrames(1);
  EXPECT_EQ(Popup(), nullptr) << "the button does nothing while its label counts down";
}

TEST_F(LeftColumnTest, TheCountdownShowsHoursMinutesAndSecondsLeft) {
  ShowAt(22);
  Mode().isInviteGot = false;
  // Puts the start 21415.5 seconds back, which leaves 7384.5: 2 h 3 min 4 s. The spare half second
  // keeps the frame stepped by ShowAt from changing the shown second.
  Mode().InviteTime = engine::WallClock::Now().AddSeconds(-(28800 - 7384.5));
  ShowAt(22);
  EXPECT_EQ(InviteLabel(), "02:03:04");
  H().StepSeconds(1);
  EXPECT_EQ(InviteLabel(), "02:03:03");
}

TEST_F(LeftColumnTest, AHiddenColumnShowsTheTrueTimeWhenItComesBack) {
  ShowAt(22);
  Mode().isInviteGot = false;
  Mode().InviteTime = engine::WallClock::Now();
  ShowAt(22);
  EXPECT_EQ(InviteLabel(), "07:59:59");
  Main().SetActive(false);  // a level, or the app in the background
  // This second passes while the column is hidden and does not move the wall clock. Only the three
  // hours below count: 28800 - 10800 leaves 18000, shown just under as 04:59:59.
  H().StepSeconds(1);
  engine::WallClock::Advance(3 * 3600);
  Main().SetActive(true);
  H().StepFrames(1);
  EXPECT_EQ(InviteLabel(), "04:59:59");
  // Together with the earlier three hours this makes eight, the whole cooldown, so the gift must
  // become ready again.
  engine::WallClock::Advance(5 * 3600);
  ShowAt(22);
  H().StepSeconds(0.2);
  EXPECT_TRUE(Mode().isInviteGot);
  EXPECT_EQ(InviteLabel(), home::kInviteWord);
}

TEST_F(LeftColumnTest, AReadyGiftIsNotSavedOverAndOverWhileItWaits) {
  ShowAt(29);
  H().StepSeconds(0.5);
  // With the file gone, a single further save would bring it back, which makes needless writes
  // visible.
  std::filesystem::remove(File("SaveData.json"));
  H().StepSeconds(2);
  EXPECT_FALSE(Exists("SaveData.json"));
}

TEST_F(LeftColumnTest, AClockTurnedBackNeverMakesTheWaitLongerThanOneCooldown) {
  Mode().isInviteGot = false;
  // A start in the future, as after the clock was set back; plain subtraction would give 28800 +
  // 50000 = 78800 seconds to wait.
  Mode().InviteTime = engine::WallClock::Now().AddSeconds(50000);
  bool got = false;
  // A copy, because the call writes to it: a start that lies ahead is pulled back to the present,
  // so the wait is one full cooldown.
  engine::DateTime since = Mode().InviteTime;
  EXPECT_FLOAT_EQ(home::GiftSecondsLeft(got, since, home::kInviteCooldown), home::kInviteCooldown);
  EXPECT_EQ(since, engine::WallClock::Now());
}

// ---- the wheel --------------------------------------------------------------

struct Slice {
  int slice;
  // Amounts the slice adds: coins to a balance set to zero, the other four to a starting stock of
  // 4 each.
  int coins, freeze, shuffle, wand, magnet;
  bool unlimited;
};
void PrintTo(const Slice& s, std::ostream* os) { *os << "slice " << s.slice; }
class WheelTest : public LeftColumnTest, public ::testing::WithParamInterface<Slice> {};

TEST_P(WheelTest, ASpinLandsOnTheDrawnSliceGrantsItsPrizeAndRestartsTheCooldown) {
  const Slice c = GetParam();
  ShowAt(29);
  Mode().Coin = 0;
  // Below the full five, so that the unlimited-hearts slice can be seen to fill them up.
  Mode().HeartCount = 2;
  Column().fortuneWheel();
  H().StepFrames(1);
  ASSERT_EQ(PopupName(), "FortuneWheelPanel(Clone)");
  EXPECT_FALSE(Main().ActiveSelf()) << "the home screen is hidden under the wheel";
  engine::Object& popup = *Popup();
  auto* wheel = popup.FindChild("Disk")->GetComponent<home::FortuneWheel>();
  // The raw pointer is kept to count draws; the next line hands ownership to the scoped source,
  // which lives to the end of the test.
  auto* script = new engine::ScriptedRandom({c.slice, 7});
  engine::Random::ScopedSource scripted{std::unique_ptr<engine::RandomSource>(script)};
  Click(popup, "SpinBTN");
  Click(popup, "SpinBTN");
  // Called directly as well, since a disabled button would stop the clicks but not this. A second
  // spin would raise the count of draws from two to four.
  wheel->Rotate();
  EXPECT_EQ(script->IntsUsed(), 2u) << "one spin at a time";
  EXPECT_FALSE(wheel->CloseBtn->interactable);
  EXPECT_FALSE(wheel->Pointer->ActiveSelf());
  H().StepSeconds(3);
  EXPECT_EQ(Mode().Coin, 0) << "nothing before the wheel stops";
  H().StepSeconds(3.7);  // the swing back ends at 6.6 s
  // Eight slices share the circle at 45 degrees each, so slice 3 rests at 135.
  EXPECT_FLOAT_EQ(wheel->GetTransform().LocalEulerAngles().z, float(c.slice) * 45);
  EXPECT_TRUE(wheel->Pointer->ActiveSelf());
  EXPECT_EQ(Mode().Coin, c.coins);
  EXPECT_EQ(Mode().Freeze, 4 + c.freeze);
  EXPECT_EQ(Mode().Shuffle, 4 + c.shuffle);
  EXPECT_EQ(Mode().MagicWood, 4 + c.wand);
  EXPECT_EQ(Mode().Magnet, 4 + c.magnet);
  EXPECT_EQ(Mode().isInfinteHeart, c.unlimited);
  if (c.unlimited) {
    EXPECT_EQ(Mode().HeartCount, 5);
  }
  EXPECT_FALSE(Mode().isFortuneWhGot);
  EXPECT_EQ(Mode().FortuneWhTime, engine::WallClock::Now());
  H().StepSeconds(2);
  EXPECT_EQ(Popup(), nullptr) << "the wheel closes once its prize has been shown";
  EXPECT_TRUE(Main().ActiveSelf());
  H().StepSeconds(0.1);
  // The wheel's cooldown is six hours, 21600 seconds, shown just after its start.
  EXPECT_EQ(WheelLabel(), "05:59:59");
}

INSTANTIATE_TEST_SUITE_P(Slices, WheelTest,
                         ::testing::Values(Slice{0, 40, 0, 0, 0, 0, false}, Slice{1, 0, 1, 0, 0, 0, false},
                                           Slice{2, 15, 0, 0, 0, 0, false}, Slice{3, 0, 0, 1, 0, 0, false},
                                           Slice{4, 0, 0, 0, 0, 0, true}, Slice{5, 0, 0, 0, 1, 0, false},
                                           Slice{6, 20, 0, 0, 0, 0, false}, Slice{7, 0, 0, 0, 0, 1, false}));

// Opening the wheel must not use up the gift; only a spin clears the flag and sets the start time.
TEST_F(LeftColumnTest, ClosingTheWheelUnspunLeavesItReady) {
  ShowAt(29);
  Column().fortuneWheel();
  H().StepFrames(1);
  Click(*Popup(), "CloseBTN");
  H().StepFrames(1);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Main().ActiveSelf());
  EXPECT_TRUE(Mode().isFortuneWhGot);
  EXPECT_EQ(WheelLabel(), home::kWheelWord);
}

TEST_F(LeftColumnTest, EverySliceOfTheWheelAtRestReadsTheRightWayUp) {
  ShowAt(29);
  Column().fortuneWheel();
  H().StepFrames(1);
  engine::Object* disk = Popup()->FindChild("Disk");
  ASSERT_NE(disk, nullptr);
  int slices = 0;
  for (engine::Object* slice : disk->Children()) {
    engine::Object* amount = slice->FindChild("Amount");
    engine::Object* icon = slice->FindChild("Icon");
    // The disk may hold children that are not slices. The count checked at the end keeps this skip
    // from hiding a slice that lost its parts.
    if (!amount || !icon) continue;
    ++slices;
    for (engine::Object* o : {amount, icon}) {
      engine::Vec2 c[4];
      engine::RectOf(*o).WorldCorners(c);
      // Lower-left to upper-left points up the screen, or the text stands on its head.
      EXPECT_GE(c[1].y - c[0].y, 0) << slice->Name() << "/" << o->Name() << ": "
                                     << amount->GetComponent<engine::Label>()->Text();
    }
  }
  EXPECT_EQ(slices, 8);
}

TEST(WheelSlices, ASliceOffTheWheelGrantsNothing) {
  state::GameMode mode;
  // Valid slices run from 0 to 7, so -1 and 8 are the nearest values outside on each side.
  for (int slice : {-1, 8, 100}) EXPECT_FALSE(home::GrantSlice(mode, slice));
  EXPECT_EQ(mode.Coin, 0);
}

}  // namespace
}  // namespace shop_test
