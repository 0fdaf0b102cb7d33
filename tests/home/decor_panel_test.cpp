// The home panel: quit penalty, heart label, rate prompt, upgrade badge,
// room-complete test and unlock, the level-passed coin and popups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/canvas.h"
#include "engine/wall_clock.h"
#include "home/rewards/room_complete_box.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/upgrade_panel.h"
#include "tests/home/home_fixture.h"
#include "tests/state/saved_file.h"
#include "state/save_load.h"
#include "state/ui_kit.h"

namespace home_test {
namespace {

TEST_F(HomeTest, AStartAfterQuittingALevelCostsOneHeart) {
  struct Case {
    int hearts;
    bool unlimited;
    int after;
  };
  // The cases cover the last heart, a count that must not go below zero, unlimited hearts that are
  // not charged, and the plain loss of one.
  for (const Case& c : {Case{1, false, 0}, Case{0, false, 0}, Case{5, true, 5}, Case{3, false, 2}}) {
    SCOPED_TRACE(c.hearts);
    StartWith([&c](state::GameMode& m) {
      m.Level = 2;
      m.HeartCount = c.hearts;
      m.isInfinteHeart = c.unlimited;
      m.InfinteHeartDuration = c.unlimited ? 3600.0f : 0.0f;
      // Unlimited time begins now and lasts 3600 s, so it is still running when the home starts.
      m.InfiniteHeartTime = engine::WallClock::Now();
      m.isQuit = true;
    });
    EXPECT_EQ(Mode().HeartCount, c.after);
    EXPECT_FALSE(Mode().isQuit);
    Start();  // only the first frame after a quit charges
    EXPECT_EQ(Mode().HeartCount, c.after);
  }
}

TEST_F(HomeTest, TheHeartLabelCountsDownAfterSkippingTheFirstTick) {
  StartWith([](state::GameMode& m) {
    m.Level = 2;
    m.HeartCount = 3;
    m.HeartTime = engine::WallClock::Now();
    m.isLastHeartNeed = false;
    engine::WallClock::SetFakeLocal(2025, 3, 1, 21, 1, 5, state_test::kTehran);  // 65 s into the step
  });
  // Shown again: a step begun at 3 hearts takes 2400 s, 65 of them gone.
  scene_.canvas->SetActive(false);
  Frames(1);
  scene_.canvas->SetActive(true);
  // Read before a frame is stepped, so the show itself has to work out the remaining time from the
  // clock.
  EXPECT_FLOAT_EQ(Home().timeToNextHeart, 2335);
  Seconds(1);
  EXPECT_NEAR(Home().timeToNextHeart, 2335 - 0.9f, 0.15f) << "ten ticks, the first one skipped";
  // About 2334.1 s are left, which is 38 min 54.1 s. The label drops the fraction, and half a
  // second later 2333.6 s reads 38:53.
  EXPECT_EQ(TextOf(Home().HeartTimeText), "38:54");
  Seconds(0.5);
  EXPECT_EQ(TextOf(Home().HeartTimeText), "38:53");
  EXPECT_EQ(TextOf(Home().HeartCountText), "3");
}

TEST_F(HomeTest, HeartsRegainedWhileAwayShowWhenTheHomeIsShownAgain) {
  StartWith([](state::GameMode& m) {
    m.Level = 2;
    m.HeartCount = 3;
    m.HeartTime = engine::WallClock::Now();
    m.isLastHeartNeed = false;
  });
  ASSERT_EQ(TextOf(Home().HeartCountText), "3");
  scene_.canvas->SetActive(false);  // away in a level
  Frames(1);
  engine::WallClock::Advance(2 * 3600);
  scene_.canvas->SetActive(true);
  Frames(1);
  // Two hours from a step begun at 3 hearts: 2400 s and 3000 s fit, so 5.
  EXPECT_EQ(Mode().HeartCount, 5);
  EXPECT_EQ(TextOf(Home().HeartCountText), "5");
  // Read from the saved record, so the regained hearts have to be written as well as shown.
  EXPECT_EQ(state_test::SavedRecord()["HeartCount"], 5);
}

TEST_F(HomeTest, UnlimitedHeartsThatRanOutEndAtTheFirstTick) {
  StartWith([](state::GameMode& m) {
    m.Level = 2;
    m.HeartCount = 2;
    m.isInfinteHeart = true;
    m.InfinteHeartDuration = 60;
    // Begun 120 s ago with a length of 60 s, the unlimited time is already over when the home
    // starts. Ending it fills the hearts from 2 to 5 and does not bring back the old count.
    m.InfiniteHeartTime = engine::WallClock::Now().AddSeconds(-120);
  });
  EXPECT_FALSE(Mode().isInfinteHeart);
  EXPECT_EQ(Mode().HeartCount, 5);
  EXPECT_FALSE(Home().InfiniteIMG->ActiveSelf());
  EXPECT_EQ(TextOf(Home().HeartCountText), "5");
  EXPECT_EQ(TextOf(Home().HeartTimeText), "کامل");
}

TEST_F(HomeTest, TheRatePromptOpensOnceFromLevelSevenAndNotWhileABoxIsDue) {
  StartWith([](state::GameMode& m) { m.Level = 6; });
  int opened = 0;
  Home().RatePanel = {"RatePanel", [&opened](engine::Object&) { ++opened; }};
  Home().CheckForRate();
  EXPECT_EQ(opened, 0);
  Mode().Level = 7;
  Mode().Gold = 300;  // a box is due: the show leaves the prompt to the bar
  Mode().Saving();
  Start();
  Home().RatePanel = {"RatePanel", [&opened](engine::Object&) { ++opened; }};
  EXPECT_EQ(opened, 0);
  // The flag is set when the prompt opens, so a false value shows that the start did not prompt
  // even though the level is high enough.
  EXPECT_FALSE(Mode().isRated);
  Home().CheckForRate();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Mode().isRated);
  // The flag set by the first call makes this one do nothing.
  Home().CheckForRate();
  EXPECT_EQ(opened, 1);
}

TEST_F(HomeTest, APopupClosesItselfAndTheButtonsComeBack) {
  StartWith([](state::GameMode& m) { m.Level = 2; });
  engine::Object* popup = Home().OpenPopup({"Offer", [](engine::Object& root) {
                                              state::ui::TextButton(root.GetWorld(), "Close", root, {200, 100}, {}, "x",
                                                                    {1, 1, 1, 1}, nullptr);
                                            }});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(ButtonsOn());
  EXPECT_TRUE(popup->FindChild("Close")->GetComponent<engine::Button>()->IsInteractable())
      << "the popup comes after the switch-off: its own buttons work";
  engine::Button& offer = state::ui::TextButton(World(), "PackBTN", *scene_.canvas, {100, 100}, {}, "x", {1, 1, 1, 1}, nullptr);
  offer.GetObject().SetTag(home::kPackagesTag);
  home::DecorPanel::EnableDisableBTNS(false);
  EXPECT_TRUE(offer.interactable) << "buttons tagged Packages keep their state";
  // The exemption works both ways: switching buttons on must not revive a tagged button that was
  // turned off for its own reasons.
  offer.interactable = false;
  home::DecorPanel::EnableDisableBTNS(true);
  EXPECT_FALSE(offer.interactable);
  // Something else lands last on the canvas meanwhile.
  engine::Object& other = World().CreateObject("Other", scene_.canvas);
  // The popup is passed in, not looked up as the last child. With "Other" now last on the canvas,
  // closing by position would remove the wrong object.
  home::DecorPanel::ClosePopup(*popup);
  Frames(1);
  EXPECT_EQ(World().Find("Offer(Clone)"), nullptr);
  EXPECT_NE(World().Find("Other"), nullptr);
  EXPECT_EQ(scene_.canvas->LastChild(), &other);
  EXPECT_NE(Home().CurrentRoom(), nullptr);
  EXPECT_TRUE(ButtonsOn());
}

// A stand-in room list: three rooms of 20, 4 and 5 items. The rooms' badge
// hooks read the real rooms, so they are taken off: the home panel's own
// count and whole-game price table are what is under test here.
class RoomButtonTest : public HomeTest {
 protected:
  void Rooms() {
    Home().RoomItemCount = nullptr;
    Home().NextItemPrices = nullptr;
    auto& rooms = Home().DecorSurface;
    rooms.resize(3);
    const int counts[3] = {20, 4, 5};
    for (size_t i = 0; i < 3; ++i) {
      rooms[i].UpgradeCount = counts[i];
      // Shown names count from 1 and prefab names from 0, so the room at index 1 is "اتاق 2" on a
      // label and "Room1(Clone)" in the world.
      rooms[i].DecorName = "اتاق " + std::to_string(i + 1);
      rooms[i].DecorPref = {"Room" + std::to_string(i), [](engine::Object&) {}};
    }
  }
  // Hiding and showing the canvas makes the panel read the changed game state again; the labels
  // are checked without a frame in between.
  void Reshow() {
    scene_.canvas->SetActive(false);
    scene_.canvas->SetActive(true);
  }
};

TEST_F(RoomButtonTest, TheBadgeCountsTheOfferedItemsThePlayerCanBuy) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  // Stands in for the room's price hook. The batch is at most 3 in the cases below, matching the
  // three prices listed.
  Home().NextItemPrices = [](int k) {
    std::vector<int> prices{5, 2, 9};
    prices.resize(size_t(k));
    return prices;
  };
  struct Case {
    int bought, batch, gems;
    int affordable;
  };
  // Prices are compared with the gems one by one, not summed. In the first case 5 gems cover 5 and
  // 2 separately, though together they cost 7, so the badge reads 2. In the last, 9 gems cover 5,
  // 2 and 9, so it reads 3.
  for (const Case& c : {Case{18, 3, 5, 2}, Case{15, 2, 2, 1}, Case{0, 3, 1, 0}, Case{0, 3, 9, 3}}) {
    SCOPED_TRACE(c.bought);
    Mode().Upgrade = c.bought;
    Mode().UPGcount = c.batch;
    Mode().Gem = c.gems;
    Reshow();
    EXPECT_EQ(TextOf(Home().BTNCounterText), std::to_string(c.affordable));
    EXPECT_EQ(TextOf(Home().BTNprogressText), std::to_string(c.bought) + "/20");
    EXPECT_EQ(Home().ButtonGlow->ActiveSelf(), c.affordable > 0);
  }
}

TEST_F(RoomButtonTest, WithoutPricesTheBadgeReadsTheTableInWholeGameOrder) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  Mode().DecorSurface = 1;  // the second room: its items follow the first room's 20
  // Nothing is bought in this room, so the table index is the first room's 20 items plus 0.
  Mode().Upgrade = 0;
  Mode().UPGcount = 3;
  Mode().Gem = 2;
  Reshow();
  // Entries 20 to 22 cost 3, 4 and 4: none within 2 gems.
  EXPECT_EQ(TextOf(Home().BTNCounterText), "0");
  Mode().Gem = 4;
  Reshow();
  // Four gems are enough for the prices 3, 4 and 4 taken singly, so all three count.
  EXPECT_EQ(TextOf(Home().BTNCounterText), "3");
}

TEST_F(RoomButtonTest, ACompleteRoomOffersTheNextOneAndTheLastOneSaysSoon) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  // Equal to the first room's item count, which is what makes the room complete and turns the
  // button into the offer of the next one.
  Mode().Upgrade = 20;
  Reshow();
  EXPECT_TRUE(Home().isNewRoom);
  EXPECT_EQ(TextOf(Home().RoomBTNText), "سالن جدید");
  EXPECT_TRUE(Home().ButtonGlow->ActiveSelf());
  Press(*Home().RoomBTN);
  EXPECT_TRUE(Home().UnlockDecorPanel->ActiveSelf());
  EXPECT_EQ(TextOf(Home().UnlockTitle), "اتاق 2");
  // Closed by hand so that the last check starts from a hidden panel and shows that the press did
  // not open it.
  Home().UnlockDecorPanel->SetActive(false);

  Mode().DecorSurface = 2;
  // Index 2 is the last of the three rooms and 5 is its item count, so it is complete with nothing
  // to follow.
  Mode().Upgrade = 5;
  Reshow();
  EXPECT_EQ(TextOf(Home().RoomBTNText), "به زودی ...");
  EXPECT_FALSE(Home().ButtonGlow->ActiveSelf());
  Press(*Home().RoomBTN);
  EXPECT_FALSE(Home().UnlockDecorPanel->ActiveSelf()) << "there is no room after the last";
}

TEST_F(RoomButtonTest, TheNextRoomPanelClosesWithoutUnlockingAndOpensAgain) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  Mode().Upgrade = 20;
  Mode().Saving();
  Reshow();
  Press(*Home().RoomBTN);
  ASSERT_TRUE(Home().UnlockDecorPanel->ActiveSelf());
  EXPECT_FALSE(ButtonsOn());
  Seconds(0.2);
  engine::Object* close = Home().UnlockDecorPanel->FindChild("Card/CloseBTN");
  ASSERT_NE(close, nullptr);
  Press(*close);
  EXPECT_FALSE(Home().UnlockDecorPanel->ActiveSelf()) << "closed";
  EXPECT_TRUE(ButtonsOn());
  // Loaded from the save, not from the running state, so an unlock that had been written to disk
  // would be noticed as well.
  EXPECT_EQ(state::SaveLoad::Load().DecorSurface, 0) << "no room unlocked";
  EXPECT_TRUE(Home().isNewRoom);
  Press(*Home().RoomBTN);
  EXPECT_TRUE(Home().UnlockDecorPanel->ActiveSelf()) << "the room button offers it again";
}

TEST_F(RoomButtonTest, AQuickSecondConfirmDoesNotSkipARoom) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  Mode().Upgrade = 20;
  Reshow();
  Press(*Home().RoomBTN);
  engine::Object* confirm = Home().UnlockDecorPanel->FindChild("Card/UnlockBTN");
  ASSERT_NE(confirm, nullptr);
  Seconds(0.2);
  // Called directly twice with no frame in between, as two quick presses would do. If the second
  // one counted, the room index would reach 2 and the middle room would be skipped.
  Home().UnlockDecor();
  Home().UnlockDecor();
  EXPECT_EQ(Mode().DecorSurface, 1);
  EXPECT_EQ(Mode().Upgrade, 0);
  EXPECT_EQ(Mode().UPGcount, 3);
  // Lets the unlock run to its end, so a late second step would also show up in the index.
  Seconds(2);
  EXPECT_EQ(Mode().DecorSurface, 1);
  ASSERT_NE(Home().CurrentRoom(), nullptr);
  EXPECT_EQ(Home().CurrentRoom()->Name(), "Room1(Clone)");
  EXPECT_EQ(TextOf(Home().RoomBTNText), "اتاق 2");
  EXPECT_FALSE(Home().UnlockPanel->ActiveSelf());
  EXPECT_TRUE(ButtonsOn());
}

TEST_F(RoomButtonTest, TheRoomCompleteCheerShowsOverTheCompletedRoomNeverOverTheNextOne) {
  StartWith([](state::GameMode& m) { m.Level = 5; });
  Rooms();
  Mode().Upgrade = 20;
  Reshow();
  Press(*Home().RoomBTN);
  Seconds(0.2);
  ASSERT_NE(Home().CurrentRoom(), nullptr);
  // The name is copied because the room object may be replaced while the test is still comparing.
  const std::string completed = Home().CurrentRoom()->Name();
  Home().UnlockDecor();
  int cheered = 0;
  // 240 frames are four seconds at 60 frames a second. Checking frame by frame catches even a
  // single frame in which the cheer covers the wrong room, and the count below asks for more than
  // half a second of it.
  for (int frame = 0; frame < 240; ++frame) {
    harness_->StepFrames(1);
    if (!Home().UnlockPanel->ActiveInHierarchy()) continue;
    ++cheered;
    ASSERT_NE(Home().CurrentRoom(), nullptr);
    ASSERT_EQ(Home().CurrentRoom()->Name(), completed) << "frame " << frame;
  }
  EXPECT_GT(cheered, 30) << "the cheer is there long enough to be read";
  ASSERT_NE(Home().CurrentRoom(), nullptr);
  EXPECT_NE(Home().CurrentRoom()->Name(), completed) << "the next room is in view";
}

TEST_F(HomeTest, CompletingARoomShowsTheSavedGemsBehindTheBoxAndLeavesNoFloatBehind) {
  StartWith([](state::GameMode& m) {
    m.Level = 16;
    m.IsTutorialEnd = true;
    m.isRated = true;
    m.Gem = 5;
    m.Coin = 40;
    m.Upgrade = 20;
    // One item per batch, so the candle is what the panel offers.
    m.UPGcount = 1;
    // Everything of the living room but the candle (3 gems).
    for (const home::ItemRow& row : home::ItemRows()) {
      const std::string name = row.name;
      if (name == "OldTheme" || (name.starts_with("L_") && name != "L_Candle")) (*m.UpgradeData)[name] = 0;
    }
  });
  // Ties the item list to the Upgrade value of 20 set above: if the item table changes, the test
  // stops here and not at some later step.
  ASSERT_EQ(Mode().UpgradeData->size(), 20u);
  Press(*Home().RoomBTN);
  Seconds(0.5);
  auto* panel = Home().UpgradePanel->GetComponent<home::UpgradePanel>();
  ASSERT_NE(panel, nullptr);
  engine::Object* row = panel->Row("L_Candle");
  ASSERT_NE(row, nullptr);
  // The third child of the row is pressed by index, so this depends on the order in which the
  // row's children are built.
  Press(*row->Child(2));
  ASSERT_TRUE(harness_->StepUntil([&] { return panel->isRewardGave; }, 600));
  // Parsed straight from the file: 5 gems less the candle's 3 leave 2. The label must agree with
  // this while the reward is still waiting.
  const int savedGems = nlohmann::json::parse(Read("SaveData.json"))["Gem"];
  EXPECT_EQ(savedGems, 2);
  EXPECT_EQ(TextOf(Home().GemText), "2") << "the counter behind the box shows what the save holds";

  auto* box = panel->GetObject().GetComponent<home::RoomCompleteBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(harness_->StepUntil([&] { return box->AwardBtn->IsInteractable(); }, 600));
  box->AwardBtn->Click();
  // The reward flag falls once the box has been dealt with; after that the home has to be active
  // again before its counters can be checked.
  ASSERT_TRUE(harness_->StepUntil([&] { return !panel->isRewardGave; }, 1200));
  ASSERT_TRUE(harness_->StepUntil([&] { return Home().GetObject().ActiveInHierarchy(); }, 1200));
  Seconds(3);
  // The 40 coins from the start plus the 10 of the reward.
  EXPECT_EQ(TextOf(Home().CoinText), "50");
  EXPECT_FALSE(Home().CoinExplotion->ActiveInHierarchy()) << "the \"+10\" is gone once the burst is over";
  EXPECT_FALSE(Home().PrizeExplode->ActiveInHierarchy());
}

TEST_F(HomeTest, AfterAWinACoinFliesFromThePlayButtonToTheBox) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  ReturnHome(10);
  Seconds(0.9);
  EXPECT_EQ(World().Find("CoinFlight(Clone)"), nullptr) << "the flow waits 1 s";
  // Brings the total to 1.1 s, just past the wait, so the coin has begun its flight.
  Seconds(0.2);
  engine::Object* coin = World().Find("CoinFlight(Clone)");
  ASSERT_NE(coin, nullptr);
  // Being a child of the play button shows where the flight starts.
  EXPECT_TRUE(coin->IsChildOf(*Home().GoToTripleBTN));
  ASSERT_TRUE(harness_->StepUntil([this] { return World().Find("CoinFlight(Clone)") == nullptr; }, 200));
  EXPECT_NE(World().Find("CoinExplode(Clone)"), nullptr) << "a burst where the coin lands";
}

TEST_F(HomeTest, TheFirstPlayHintsFollowTheLevelAndTheItemsBought) {
  StartWith([](state::GameMode& m) {
    m.Level = 1;
    // One item is bought on level 1, so the hint is to play on for gems, and the play button is
    // raised above the tutorial. With no item bought, the second half expects the room button to
    // be raised instead.
    m.Upgrade = 1;
  });
  ASSERT_TRUE(Home().FirstEnterPanel->ActiveSelf());
  EXPECT_EQ(Home().FirstEnterPanel->FindChild("Card/Text")->GetComponent<engine::Label>()->Text(),
            "برای ادامه الماس نیاز داریم، بریم یه مرحله دیگه بازی کنیم.");
  EXPECT_EQ(Home().GoToTripleBTN->GetComponent<engine::Canvas>()->sortingOrder, home::kButtonOverTutorial);
  EXPECT_FALSE(Home().FirstUpgradePanelTutorial->ActiveSelf());

  Mode().Upgrade = 0;
  // Saved before the new start, so that the home comes up with the changed item count.
  Mode().Saving();
  Start();
  EXPECT_TRUE(Home().FirstUpgradePanelTutorial->ActiveSelf());
  EXPECT_EQ(Home().RoomBTN->GetComponent<engine::Canvas>()->sortingOrder, home::kButtonOverTutorial);
}

}  // namespace
}  // namespace home_test
