// The level-start panel and the three timed extras: locks, choices, start, expiry, purchase and the no-heart hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "play/extra_options.h"
#include "play/finish_panel.h"
#include "play/start_panel.h"
#include "play/timed_extras.h"

namespace play::testing {
namespace {

// Tests choose extras by calling ExtraOptions directly and press the panel's other buttons with
// Click. Choosing only marks an extra; starting the level is what spends it.
class ExtrasTest : public GameFixture {
 protected:
  // The home's start panel at `level`; its ExtraOptions.
  ExtraOptions& OpenAt(int level) {
    // The level is set before the panel opens, since the locks shown depend on it. The returned
    // reference belongs to that panel, so a test that closes and reopens it must call this again.
    Mode().Level = level;
    OpenStartPanel();
    panel_ = World().Find("StartPanel(Clone)");
    EXPECT_NE(panel_, nullptr);
    return *panel_->GetComponent<ExtraOptions>();
  }
  // What an extra button shows: "lock", "mark", "count N", "buy" or "".
  static std::string Look(engine::Object* btn) {
    // The parts are appended, not chosen between, so a button wrongly showing two at once gives a
    // string such as "markbuy" and fails the comparison. The child positions are fixed by the
    // button's layout: 1 count, 2 buy, 3 mark, 4 lock.
    std::string look;
    if (btn->Child(4)->ActiveSelf()) look += "lock";
    if (btn->Child(3)->ActiveSelf()) look += "mark";
    if (btn->Child(1)->ActiveSelf()) look += "count " + Text(btn->Child(1)->Child(0));
    if (btn->Child(2)->ActiveSelf()) look += "buy";
    return look;
  }
  // Magnet, time, star: the expected lists in the tests use this order.
  std::vector<std::string> Looks(ExtraOptions& x) {
    return {Look(x.MagnetBTN.get()), Look(x.TimeBTN.get()), Look(x.StarBTN.get())};
  }
  // The counts 2, 1 and 0 make the three buttons tell apart. The level is not set here; OpenAt or
  // the test does that.
  void Start17() {
    Start();
    Mode().ExtraMagnetC = 2;
    Mode().ExtraTimeC = 1;
    Mode().ExtraStarC = 0;
  }
  // Wins the running level and goes on through the finish panel to the level scene's start panel.
  ExtraOptions* WinToTheLevelsStartPanel() {
    Header().GoldTXT->SetText("0");
    WinNow();
    // Gives up after 720 steps and returns null, which callers must check before using the result.
    if (!harness_->StepUntil([this] { return World().Find("NextPanel(Clone)") != nullptr; }, 60 * 12)) return nullptr;
    Seconds(2);
    World().Find("NextPanel(Clone)")->GetComponent<FinishPanel>()->NewLevelPanel();
    Frames(2);
    engine::Object* start = World().Find("StartPanel(Clone)");
    return start ? start->GetComponent<ExtraOptions>() : nullptr;
  }
  // Set by OpenAt and not updated when the panel closes, so it is good only for the panel opened
  // last.
  engine::Object* panel_ = nullptr;
};

// The magnet is chosen but the level is not started, so its flag stays off and the count stays at
// 2.
TEST_F(ExtrasTest, ClosingTheHomesStartPanelDropsTheChoiceAndGivesTheHomeItsButtonsBack) {
  Start17();
  ExtraOptions& x = OpenAt(17);
  x.ExtraMagnet();
  EXPECT_FALSE(World().Find("PlayBTN")->GetComponent<engine::Button>()->interactable) << "the home's buttons are off";
  Click(Find("StartPanel(Clone)", "CloseBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("StartPanel(Clone)"), nullptr);
  EXPECT_TRUE(World().Find("PlayBTN")->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(Mode().isExtraMagnet);
  EXPECT_EQ(Mode().ExtraMagnetC, 2);
}

TEST_F(ExtrasTest, EachExtraUnlocksAtItsLevel) {
  struct Case {
    int level;
    std::vector<std::string> looks;
  };
  // Level 10 shows locks even for the extras with a count, and 11 is the first level with the
  // magnet open. At 17 the star is open too, but with a count of 0 it offers a purchase.
  const Case cases[] = {
      {10, {"lock", "lock", "lock"}},
      {11, {"count 2", "lock", "lock"}},
      {17, {"count 2", "count 1", "buy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Start17();
    ExtraOptions& x = OpenAt(c.level);
    EXPECT_EQ(Looks(x), c.looks);
    x.ExtraTime();  // a locked extra's button does nothing
    // At level 17 the press above does choose the time extra, so the lock is checked only for
    // levels 10 and 11.
    if (c.level < 14) {
      EXPECT_EQ(Look(x.TimeBTN.get()), "lock");
    }
  }
}

TEST_F(ExtrasTest, AChosenExtraStartsWithTheLevelAndRunsItsWallClockTime) {
  Start17();
  ExtraOptions& x = OpenAt(17);
  x.ExtraMagnet();
  x.ExtraMagnet();  // chosen, then not
  x.ExtraTime();
  EXPECT_EQ(Looks(x), (std::vector<std::string>{"count 2", "mark", "buy"}));
  // Taken before the click and compared exactly below, so the wall clock must not move during
  // those two frames.
  const engine::DateTime started = engine::WallClock::Now();
  Click(Find("StartPanel(Clone)", "GoToTripleBTN"));
  Frames(2);
  EXPECT_TRUE(Mode().isExtraTime);
  // The start spends the one owned: 1 becomes 0. The magnet, chosen and then unchosen, keeps its
  // 2.
  EXPECT_EQ(Mode().ExtraTimeC, 0);
  ASSERT_TRUE(Mode().ExtratimerTime);
  EXPECT_EQ(*Mode().ExtratimerTime, started);
  EXPECT_FALSE(Mode().isExtraMagnet) << "only the chosen one";
  EXPECT_EQ(Mode().ExtraMagnetC, 2);
  EXPECT_TRUE(Saved("isExtraTime", "true"));
  Seconds(3);
  EXPECT_TRUE(InLevelScene());
}

TEST_F(ExtrasTest, ARunningExtraEndsOnlyWhenThePanelIsShownAfterItsRunTime) {
  struct Case {
    Extra extra;
    double elapsed;
    bool running;
  };
  // Each extra is tried one second before its run time and exactly at it: 899 seconds still runs,
  // 900 is over, and for the star the limit is 300.
  const Case cases[] = {
      {Extra::Magnet, 899, true}, {Extra::Magnet, 900, false},
      {Extra::Time, 899, true},   {Extra::Time, 900, false},
      {Extra::Star, 299, true},   {Extra::Star, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.extra)) + " after " + std::to_string(c.elapsed));
    Start17();
    Mode().Level = 17;
    Count(Mode(), c.extra) = 2;
    StartExtra(Mode(), c.extra);
    // Read after the start, so the look checked later is compared with what is left once the run
    // has been paid for.
    const int count = Count(Mode(), c.extra);
    // Only the wall clock moves, with no frames played, so the extra is past its time but still
    // flagged as running until OpenAt shows the panel.
    engine::WallClock::Advance(c.elapsed);
    EXPECT_TRUE(Running(Mode(), c.extra)) << "nothing ends it between panels";
    ExtraOptions& x = OpenAt(17);
    EXPECT_EQ(Running(Mode(), c.extra), c.running);
    engine::Object* btn = x.Button(c.extra);
    if (c.running) {
      EXPECT_EQ(Look(btn), "mark");
      // Called by method name, picked to match the extra under test; the mark must survive the
      // press.
      x.Call(c.extra == Extra::Magnet ? "ExtraMagnet" : c.extra == Extra::Time ? "ExtraTime" : "ExtraStar");
      EXPECT_EQ(Look(btn), "mark") << "a running extra cannot be pressed";
    } else {
      EXPECT_EQ(Look(btn), count > 0 ? "count " + std::to_string(count) : "buy");
      EXPECT_FALSE(StartTime(Mode(), c.extra));
      EXPECT_FLOAT_EQ(Duration(Mode(), c.extra), c.extra == Extra::Star ? 300 : 900) << "ready for the next run";
    }
  }
}

// The time extra is chosen before the missing heart is noticed, and that choice has to survive the
// move to the no-heart panel. The 100 coins are exactly the heart's price, so buying it leaves 0,
// and the same click then starts the level and spends the extra.
TEST_F(ExtrasTest, WithoutAHeartTheChoiceGoesToTheNoHeartPanelAndStartsWithTheBoughtHeart) {
  Start17();
  Mode().HeartCount = 0;
  Mode().Coin = 100;
  ExtraOptions& x = OpenAt(17);
  x.ExtraTime();
  Click(Find("StartPanel(Clone)", "GoToTripleBTN"));
  Frames(2);
  EXPECT_FALSE(Mode().isExtraTime) << "nothing is spent without a heart";
  ASSERT_NE(World().Find("NoHeartPanel(Clone)"), nullptr);
  Click(Find("NoHeartPanel(Clone)", "AddHeartBTN"));
  Frames(2);
  EXPECT_EQ(Mode().Coin, 0);
  EXPECT_TRUE(Mode().isExtraTime);
  EXPECT_EQ(Mode().ExtraTimeC, 0);
  Seconds(3);
  EXPECT_TRUE(InLevelScene());
}

TEST_F(ExtrasTest, TheFirstUseHintLeadsFromTheExtraToTheStartButtonOnce) {
  Start();
  Mode().ExtraTimeC = 2;
  ExtraOptions& x = OpenAt(14);
  // This pointer belongs to the first panel. After the trip home OpenAt replaces panel_, and the
  // last check reads the new one.
  auto* start = panel_->GetComponent<StartPanel>();
  EXPECT_TRUE(start->FirstExtratTutorial->ActiveSelf());
  EXPECT_FALSE(start->FirstEnterPanel->ActiveSelf());
  x.ExtraTime();
  EXPECT_FALSE(start->FirstExtratTutorial->ActiveSelf());
  EXPECT_TRUE(start->FirstEnterPanel->ActiveSelf()) << "now the start button";
  x.ExtraTime();  // chosen and unchosen: the flag is set on start all the same
  Click(Find("StartPanel(Clone)", "GoToTripleBTN"));
  Frames(2);
  EXPECT_TRUE(Mode().isFirstExtraTime);
  EXPECT_FALSE(Mode().isExtraTime);
  Seconds(3);
  // Leaving through the pause menu returns to the home, where the start panel can be opened a
  // second time to see whether the hint stays away.
  Click(World().Find("PauseBTN"));
  Frames(2);
  Click(Find("PausePanel(Clone)", "HomeBTN"));
  Seconds(3);
  OpenAt(14);
  EXPECT_FALSE(panel_->GetComponent<StartPanel>()->FirstExtratTutorial->ActiveSelf()) << "gone for good";
}

TEST_F(ExtrasTest, AnExtraBoughtAtHomeOrInTheLevelBringsBackThePanelThatOfferedIt) {
  // At home: the start panel comes back with the count bought.
  Start17();
  Mode().Coin = 200;
  ExtraOptions& x = OpenAt(17);
  x.ExtraStar();
  Frames(2);
  EXPECT_FALSE(panel_->ActiveSelf()) << "the start panel waits under the purchase panel";
  ASSERT_NE(World().Find("BuyPanel(Clone)"), nullptr);
  Click(Find("BuyPanel(Clone)", "continueBTN"));
  Frames(2);
  EXPECT_EQ(Mode().ExtraStarC, 1);
  // Looked up again by name instead of through panel_, so the check does not rely on the same
  // object coming back.
  engine::Object* again = World().Find("StartPanel(Clone)");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Look(again->GetComponent<ExtraOptions>()->StarBTN.get()), "count 1");

  // In the level, after a win: the level's start panel comes back, not the retry panel.
  Click(Find("StartPanel(Clone)", "GoToTripleBTN"));
  Seconds(3);
  // The star bought at home was never chosen, so it is still owned. Without this reset the press
  // below would mark it instead of opening the purchase panel.
  Mode().ExtraStarC = 0;
  ExtraOptions* next = WinToTheLevelsStartPanel();
  ASSERT_NE(next, nullptr);
  next->ExtraStar();
  Frames(2);
  Click(Find("BuyPanel(Clone)", "continueBTN"));
  Frames(2);
  EXPECT_EQ(World().Find("RetryPanel(Clone)"), nullptr);
  ASSERT_NE(World().Find("StartPanel(Clone)"), nullptr);
  EXPECT_EQ(Mode().ExtraStarC, 1);
}

// The same choice is made twice and left by different buttons. Home must keep the magnet count at
// 2 with the flag off; the start button must take it to 1 with the flag on.
TEST_F(ExtrasTest, TheLevelScenesStartPanelSpendsTheChoiceOnlyOnTheNextLevel) {
  for (bool next : {false, true}) {
    SCOPED_TRACE(next);
    Start17();
    Mode().HeartCount = 5;
    // Winning level 16 makes 17 the next one, where the magnet is unlocked and can be chosen.
    EnterLevel(16);
    ExtraOptions* start = WinToTheLevelsStartPanel();
    ASSERT_NE(start, nullptr);
    start->ExtraMagnet();
    Click(Find("StartPanel(Clone)", next ? "GoToTripleBTN" : "HomeBTN"));
    Frames(2);
    EXPECT_EQ(Mode().isExtraMagnet, next) << "going home starts nothing";
    EXPECT_EQ(Mode().ExtraMagnetC, next ? 1 : 2);
    Seconds(3);
    EXPECT_EQ(InLevelScene(), next);
  }
}

}  // namespace
}  // namespace play::testing
