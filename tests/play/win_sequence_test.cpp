// The win: paid in the win's own save, then shown arriving; the finish panel and its ways on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/combo.h"
#include "board/shelf_pos_in_screen.h"
#include "engine/clip_player.h"
#include "game_fixture.h"
#include "state/decor_panel_shared.h"
#include "play/finish_panel.h"
#include "state/collectible_ui.h"

namespace play::testing {
namespace {

class WinTest : public GameFixture {
 protected:
  // These values are static and outlive a test's world, so whatever an earlier test left would
  // leak into the next one without the reset.
  void SetUp() override {
    GameFixture::SetUp();
    state::DecorPanelShared::isLevelPassed = false;
    state::DecorPanelShared::ReachedGold = 0;
    state::DecorPanelShared::NextUpgradePrices = nullptr;
    FinishPanel::RowPacks = {};
  }
  // The level's takings are set through the header's label, because the win takes the amount from
  // the counter's text.
  void SetGold(int gold) { Header().GoldTXT->SetText(std::to_string(gold)); }
  void SetCubes(int cubes) { Header().CubeTXT->SetText(std::to_string(cubes)); }
  engine::Object* Award() { return World().Find("AwardPanel(Clone)"); }
  engine::Object* Finish() { return World().Find("NextPanel(Clone)"); }
  // Steps until the finish panel's buttons take taps (the sequence's end).
  bool RunToEnd() {
    // Gives up after 900 frames, 15 seconds at 60 a second, and returns false. The button is null
    // until the panel exists, so the pointer is tested before its component is read.
    return harness_->StepUntil(
        [this] {
          engine::Object* next = Find("NextPanel(Clone)", "NextBTN");
          return next && next->GetComponent<engine::Button>()->IsInteractable();
        },
        60 * 15);
  }
};

struct WalkCase {
  const char* name;
  // Gold is the player's store before the win, index the box target the bar stands on, and
  // levelGold what the level adds.
  int gold, index, levelGold;
  const char* countShown;  // the bar's count at the end
  const char* pile;
  int showerCoins;
};

class StarWalkTest : public WinTest, public ::testing::WithParamInterface<WalkCase> {};

// The coins of the shower: flights under the gold pile, each counted once as it appears.
int CountShower(engine::Harness& h, engine::Object& pile, double seconds) {
  std::vector<engine::Handle<engine::Object>> seen;
  int coins = 0;
  // Looks at the pile before each step, so coins already there at the call count too; 2.6 seconds
  // make 156 looks. A coin that came and went within one frame would be missed.
  for (int f = 0; f < int(seconds * 60); ++f) {
    for (engine::Object* child : pile.Children()) {
      // The pile also carries its number label as a child, which is no coin.
      if (!child->GetComponent<state::CollectibleUI>()) continue;
      bool known = false;
      for (const auto& s : seen) known = known || s.get() == child;
      // A flight lasts many frames and would otherwise be counted again in each of them.
      if (!known) {
        seen.emplace_back(child);
        ++coins;
      }
    }
    h.StepFrames(1);
  }
  return coins;
}

TEST_P(StarWalkTest, TheBarCountsTheGoldTowardTheNextBox) {
  const WalkCase& c = GetParam();
  Start();
  Mode().Gold = c.gold;
  Mode().DecorProgressIndex = c.index;
  EnterLevel(5);
  SetGold(c.levelGold);
  WinNow();
  Seconds(2.0);
  ASSERT_NE(Award(), nullptr) << "the award panel follows the congratulation";
  EXPECT_EQ(World().Find("CongratsPanel(Clone)"), nullptr);
  // The panel's parts are reached by position: child 2 is the pile with its label first, and child
  // 0 holds the bar whose child 4 is the count.
  engine::Object* pile = Award()->Child(2);
  EXPECT_EQ(Text(pile->Child(0)), c.pile);
  Seconds(1.05);  // the pile shows; the first coin leaves and the shower starts
  // The counted coin flies even when there is no shower, so the row with 3 gold still expects 1.
  EXPECT_EQ(CountShower(*harness_, *pile, 2.6), 1 + c.showerCoins) << "the counted coin and the shower";
  Seconds(1);  // the count-up (at most 2 s) starts when the counted coin lands
  EXPECT_EQ(Text(Award()->Child(0)->Child(4)), c.countShown);
  // The bar may show what is left after a passed target, but the store keeps the full sum: 200 +
  // 100 stays 300 while the bar reads 50/650.
  EXPECT_EQ(Mode().Gold, c.gold + c.levelGold) << "paid once";
}

// In the first row 200 + 100 = 300 passes the target of 250 and leaves 50 toward 650. In the
// second 150 + 100 = 250 only equals the target, so the bar does not move on. In the last, 250010
// is beyond 200000, yet there is no further target, so nothing is subtracted.
INSTANTIATE_TEST_SUITE_P(
    Table, StarWalkTest,
    ::testing::Values(WalkCase{"passes_the_first_target", 200, 0, 100, "50/650", "50", 10},
                      WalkCase{"a_sum_equal_to_a_target_stays_on_it", 150, 0, 100, "250/250", "250", 45},
                      WalkCase{"three_gold_no_shower", 0, 0, 3, "3/250", "3", 0},
                      WalkCase{"the_walk_stops_at_the_last_target", 250000, 11, 10, "250010/200000", "250010", 45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinTest, TheWinIsPaidInItsOwnSaveAndTheSequenceAddsNothingMore) {
  Start();
  Mode().Gold = 40;
  Mode().Gem = 3;
  Mode().Cube = 5;
  EnterLevel(12);
  SetGold(30);
  SetCubes(7);
  WinNow();
  // One save with the level's rise: leaving the app now loses nothing.
  EXPECT_TRUE(Saved("Level", "13"));
  // The expected values are store plus counter: 40 + 30 gold, 5 + 7 cubes, and one gem on top of
  // 3. They are checked before a single frame is stepped after the win.
  EXPECT_TRUE(Saved("Gold", "70"));
  EXPECT_TRUE(Saved("Gem", "4"));
  EXPECT_TRUE(Saved("Cube", "12"));
  Frames(6);
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Mode().isTouchDisable);
  EXPECT_NE(World().Find("CongratsPanel(Clone)"), nullptr);
  // A last coin of the winning clear lands before the award panel reads the counter.
  SetGold(31);
  ASSERT_TRUE(RunToEnd());
  // 40 + 31: the win's save paid 30, and the award panel adds just the one coin that came later,
  // not the 31 again.
  EXPECT_EQ(Mode().Gold, 71) << "the late coin is paid once";
  EXPECT_EQ(Mode().Gem, 4);
  EXPECT_EQ(Mode().Cube, 12);
  EXPECT_TRUE(Saved("Gold", "71"));
  EXPECT_EQ(Text(Award()->Child(1)->Child(2)), "4") << "the gem count ends on the stored value";
  EXPECT_TRUE(state::DecorPanelShared::isLevelPassed);
  // The finish panel and the home scene get the level's own takings, 31, not the store's 71.
  EXPECT_EQ(state::DecorPanelShared::ReachedGold, 31);
  EXPECT_EQ(Text(Finish()->Child(0)->Child(17)->Child(0)), "+31");
  EXPECT_TRUE(Mode().isGamePaused) << "only the finish panel's buttons lead on";
}

TEST_F(WinTest, BelowLevelTenNoCubesArePaidWhateverTheCounterReads) {
  Start();
  Mode().Cube = 5;
  EnterLevel(8);
  SetCubes(9);
  WinNow();
  ASSERT_TRUE(RunToEnd());
  // The counter read 9, yet the store keeps its 5; the level 12 win above pays its cubes in full.
  EXPECT_EQ(Mode().Cube, 5);
}

TEST_F(WinTest, TheFinishPanelShowsTheTimeUsedNeverBelowZero) {
  struct Case {
    // Negative when more time is left than the limit allows, which a plain subtraction would show
    // as a negative time.
    float usedOrMore;  // the limit minus the time left
    std::string shown;
  };
  for (const Case& c : {Case{95.0f, "1:35"}, Case{-30.0f, "0:00"}}) {
    SCOPED_TRACE(c.shown);
    Start();
    EnterLevel(5);
    const auto row = board::ShelfPosInScreen::LevelRow(Header().Level);
    // Guards the row's dereference below: the limit comes from the level table, not from the
    // header.
    ASSERT_TRUE(row);
    WinNow();
    // Lets the win pause the level first; a timer still running would change the value written
    // next.
    Seconds(0.5);
    // With 95 the time left is the limit minus 95, shown as 1:35; with -30 it is 30 above the
    // limit and the panel shows 0:00.
    Header().TimeRemaining = float(row->TimeRe) - c.usedOrMore;  // the level stays paused from here on
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Text(Finish()->Child(0)->Child(4)), c.shown);
  }
}

TEST_F(WinTest, TheStarsPlayInTurnAndTheButtonsWaitForThem) {
  Start();
  EnterLevel(5);
  WinNow();
  // Stops at the first frame that has the panel, so the checks below catch the first star at its
  // beginning, before the second one starts.
  ASSERT_TRUE(harness_->StepUntil([this] { return Finish() != nullptr; }, 60 * 12));
  engine::Object* menu = Finish()->Child(0);
  EXPECT_FALSE(Find("NextPanel(Clone)", "HomeBTN")->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_TRUE(menu->Child(1)->GetComponent<engine::ClipPlayer>()->IsPlaying("CongratsStar"));
  EXPECT_FALSE(menu->Child(3)->GetComponent<engine::ClipPlayer>()->IsPlaying());
  Seconds(0.65);
  EXPECT_TRUE(menu->Child(3)->GetComponent<engine::ClipPlayer>()->IsPlaying("CongratsStar"));
  // The flag is raised at the end of the sequence, not when the panel opens.
  EXPECT_FALSE(state::DecorPanelShared::isLevelPassed);
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(state::DecorPanelShared::isLevelPassed);
}

TEST_F(WinTest, TheFinishPanelsBadgeHintAndRowPack) {
  struct Case {
    const char* name;
    int level, gems, upgrade;  // the win adds a gem before the panel counts
    std::vector<int> prices;   // the home's next prices; empty: the cost table
    bool hint;
    std::string badge;        // "" when hidden
    bool offer;
  };
  // An empty pack is enough: the test looks for the clone by its name and not at what is in it.
  engine::Template pack{"RowPack", [](engine::Object&) {}};
  // The gem of the win counts: 4 + 1 gives the first row its 5. The second has 1 + 1 = 2 against a
  // cheapest price of 3, and the third 2 + 1 = 3 against a cheapest of 4, so neither shows a
  // badge.
  const Case cases[] = {
      {"first_win", 0, 4, 0, {}, true, "3", false},
      {"one_gem_short_of_5_4_3", 4, 1, 14, {}, false, "", false},
      {"the_home_prices_hold", 4, 2, 0, {4, 5, 6}, false, "", false},
      {"level_shown_12_opens_the_first_offer", 11, 0, 14, {}, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Mode().Gem = c.gems;
    Mode().Upgrade = c.upgrade;
    Mode().LevelPacksIndex = 0;
    // The hook is static, so the prices of the case before would still apply without this.
    state::DecorPanelShared::NextUpgradePrices = nullptr;
    // The lambda keeps its own copy of the prices, so it does not depend on the case table staying
    // alive.
    if (!c.prices.empty()) state::DecorPanelShared::NextUpgradePrices = [p = c.prices] { return p; };
    FinishPanel::RowPacks = {pack, pack, pack};
    EnterLevel(c.level);
    WinNow();
    ASSERT_TRUE(RunToEnd());
    auto* finish = Finish()->GetComponent<FinishPanel>();
    EXPECT_EQ(finish->FirstFinishPanel->ActiveSelf(), c.hint);
    EXPECT_EQ(finish->CounterOG->ActiveSelf(), !c.badge.empty());
    if (!c.badge.empty()) {
      EXPECT_EQ(finish->BTNCounterText->Text(), c.badge);
    }
    EXPECT_EQ(World().Find("RowPack(Clone)") != nullptr, c.offer);
    // The pack index moves on together with the offer and stays at 0 when none is made.
    EXPECT_EQ(Mode().LevelPacksIndex, c.offer ? 1 : 0);
  }
}

TEST_F(WinTest, TheFinishPanelLeadsToTheNextLevelHomeOrTheStartPanel) {
  struct Case {
    const char* button;
    bool inLevel;
    int shownLevel;  // the level scene's level label after the way, 0 when home
  };
  for (const Case& c : {Case{"NextBTN", true, 7}, Case{"HomeBTN", false, 0}}) {
    SCOPED_TRACE(c.button);
    Start();
    Mode().HeartCount = 5;
    Mode().isFirstMagicWood = true;  // level 6's first-use tutorial would hold the board
    EnterLevel(5);
    Mode().HeartCount = 0;  // the next level needs no heart
    WinNow();
    ASSERT_TRUE(RunToEnd());
    Click(Find("NextPanel(Clone)", c.button));
    // Comes before any frame is stepped, while the first tap's way on is still under way; the
    // level and scene checks below would show a doubled move.
    Click(Find("NextPanel(Clone)", c.button));  // a second tap changes nothing
    Seconds(3);
    EXPECT_EQ(InLevelScene(), c.inLevel);
    // The stored level is one below the label: the win raises 5 to 6, and the level scene then
    // shows 7.
    EXPECT_EQ(Mode().Level, 6);
    EXPECT_FALSE(Mode().isGamePaused) << "released";
    EXPECT_FALSE(Mode().isTouchDisable);
    if (c.inLevel) {
      EXPECT_EQ(Header().LevelTXT->Text(), "مرحله " + std::to_string(c.shownLevel));
    }
  }

  Start();
  Mode().HeartCount = 5;
  EnterLevel(5);
  WinNow();
  ASSERT_TRUE(RunToEnd());
  // The third way is called directly, as no button of the table above leads to it. The start panel
  // takes the finish panel's place, which has to be gone two frames later.
  Finish()->GetComponent<FinishPanel>()->NewLevelPanel();
  Frames(2);
  engine::Object* start = World().Find("StartPanel(Clone)");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Text(start->Child(0)->Child(0)->Child(0)), "مرحله 7");
  EXPECT_EQ(Finish(), nullptr);
}

TEST_F(WinTest, AHomeFinishPanelsDirectNextLevelStartsALevelThatRuns) {
  Start();
  Mode().HeartCount = 0;  // no heart test on this way
  // The pause menu's direct exit home left the level's flags set.
  Mode().isGamePaused = Mode().isComboPaused = Mode().isTouchDisable = true;
  // Built straight under the home canvas, with no win before it, so nothing of the win sequence
  // has prepared the flags.
  engine::Object& panel = World().Instantiate(MakeFinishPanel(), World().Find("DecorMainCanvas"));
  panel.GetComponent<FinishPanel>()->DecorNextButton();
  Seconds(3);
  EXPECT_TRUE(InLevelScene());
  EXPECT_FALSE(Mode().isGamePaused);
  EXPECT_FALSE(Mode().isTouchDisable);
  // A level can load and still stand paused, so the clock has to be seen falling over a second.
  const float before = Header().TimeRemaining;
  Seconds(1);
  EXPECT_LT(Header().TimeRemaining, before) << "the timer runs";
}

TEST_F(WinTest, NextLevelSkipsOnWithoutAReward) {
  struct Case {
    int level;
    bool tempPassed;
  };
  // The step from 169 to 170 raises IsTempPassed; the one from 5 to 6 must leave it down.
  for (const Case& c : {Case{5, false}, Case{169, true}}) {
    SCOPED_TRACE(c.level);
    Start();
    Mode().IsTempPassed = false;
    EnterLevel(c.level);
    // Lowered again after the level is entered, so a raised flag at the check can only come from
    // NextLevel.
    Mode().IsTempPassed = false;
    // Read after entering the level, so that only the skip itself is compared.
    const int gold = Mode().Gold, gem = Mode().Gem;
    Header().NextLevel();
    EXPECT_EQ(Mode().Level, c.level + 1);
    EXPECT_EQ(Mode().IsTempPassed, c.tempPassed);
    EXPECT_TRUE(Saved("Level", std::to_string(c.level + 1)));
    Seconds(3);
    EXPECT_TRUE(InLevelScene()) << "the level scene reloads with the next level";
    EXPECT_EQ(Mode().Gold, gold);
    EXPECT_EQ(Mode().Gem, gem);
  }
}

}  // namespace
}  // namespace play::testing
