// The four boosters through the bar's buttons on a level on the test clock:
// the kinds they choose, their board edits and rewards, the flags while
// they run and after, and what they leave to a panel or the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/item_id.h"
#include "booster_fixture.h"
#include "engine/random.h"
#include "play/buy_extra_option.h"
#include "play/freeze_option.h"
#include "play/magnet_option.h"
#include "play/shuffle_option.h"

namespace play {
namespace {

using testing::BoosterFixture;
using testing::Owned;
using List = std::vector<int>;

constexpr int E = 444;
constexpr int Cube(int kind) { return board::CubeItem(kind); }

class BoostersTest : public BoosterFixture {
 protected:
  // Level 6: twelve open shelves, no baskets; every booster but the freeze unlocked.
  void Open6(int reference = 9) {
    Owned owned;
    owned.reference = reference;
    Open(6, owned);
  }
  bool WaitGone(const char* name, int frames = 1500) {
    return StepUntil([&] { return !Running(name); }, frames) && session_->Settle();
  }
  // Nothing holds the level: touches, the timer and the bar are free.
  void ExpectReleased() {
    EXPECT_FALSE(Mode().isTouchDisable);
    EXPECT_FALSE(Mode().isGamePaused);
    EXPECT_TRUE(Interactable(Booster::Shuffle));
    EXPECT_TRUE(Shows(Booster::Shuffle, kCountBadge));
  }
  void ExpectHeldByBooster() {
    EXPECT_TRUE(Mode().isTouchDisable);
    EXPECT_FALSE(Interactable(Booster::Shuffle));
    EXPECT_FALSE(Shows(Booster::Shuffle, kCountBadge)) << "a switched-off button shows no badge";
  }
};

// ---- magnet ----------------------------------------------------------------

TEST_F(BoostersTest, TheMagnetTakesTheFirstKindSeenThreeTimesElseTheFirstSeen) {
  struct Case {
    std::vector<List> shelves;
    int n;
    List kinds;
  };
  const Case cases[] = {
      {{{1, 2, 1}, {1, 3, 3}, {2, 3, 4}}, 1, {1}},
      {{{1, 2, 1}, {1, 3, 3}, {2, 3, 4}}, 2, {1, 3}},
      {{{5, 6, 7, 5, 5, 5}, {8, E, 6}}, 1, {5}},
      {{{5, 6, 7, 5, 5, 5}, {8, E, 6}}, 2, {5, 6}},
      {{{Cube(4), 4, 2}, {4, E, E}}, 1, {4}},
  };
  Open6();
  for (const Case& c : cases) {
    SetBoard(c.shelves);
    EXPECT_EQ(MagnetKinds(Board(World()), c.n), c.kinds);
  }
}

TEST_F(BoostersTest, TheMagnetPullsThreeOfItsKindFromAnyRowHoldingTheLevelWhileItRuns) {
  Open6();
  // Kind 1 shows three times in front; a fourth lies in a hidden row.
  SetBoard({{1, 2, 1, 5, 6, 7}, {1, 3, 3}, {2, 3, 4, 8, 8, 7, 1}});
  const int done = Done();
  Press(Booster::Magnet);
  EXPECT_EQ(Mode().Magnet, 2);
  Step(0.1);
  ExpectHeldByBooster();
  EXPECT_FALSE(Mode().isGamePaused) << "the timer runs during a magnet";
  ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
  EXPECT_EQ(Items(0), (List{E, 2, E, 5, 6, 7}));
  EXPECT_EQ(Items(1), (List{E, 3, 3}));
  EXPECT_EQ(Items(2), (List{2, 3, 4, 8, 8, 7, 1})) << "three pulled: the fourth stays";
  EXPECT_EQ(Done(), done + 3);
  EXPECT_EQ(MagnetOption::ItemsCount, 0);
  ExpectReleased();
}

TEST_F(BoostersTest, TheMagnetPaysOnlyTheCubesItPulls) {
  Owned owned;
  owned.reference = 9;
  Open(12, owned);  // cubes count from level 10
  // Four items of kind 3 after a wand: the first three in lookup order fly.
  SetBoard({{Cube(3), 3, 2}, {3, 2, 4}, {5, Cube(3), 6}});
  const int cubes = session_->Cubes();
  Press(Booster::Magnet);
  ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
  Step(3);
  EXPECT_EQ(Items(2), (List{5, Cube(3), 6}));
  EXPECT_EQ(session_->Cubes(), cubes + 1) << "the cube left on the board pays when it clears";
}

TEST_F(BoostersTest, TheMagnetEmptiesABasketsQueueFromTheMiddleAndHiddenRows) {
  Owned owned;
  owned.reference = 9;
  Open(12, owned);
  ASSERT_FALSE(session_->Baskets().empty());
  SetBoard({{7, 2, 4}, {2, 4, 6, 5, 5, 6, 7}}, {{8, 7}});
  Press(Booster::Magnet);
  ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
  EXPECT_EQ(Items(0), (List{E, 2, 4}));
  EXPECT_EQ(Items(1), (List{2, 4, 6, 5, 5, 6, E}));
  EXPECT_EQ(session_->Baskets()[0]->AllItemsID(), (List{8}));
}

TEST_F(BoostersTest, TheMagnetsRewardsFollowTheKindsItTakesAndTheExtraStar) {
  struct Case {
    bool extra;  // the timed extra magnet: two kinds
    bool star;
    int coins;
    int combo;
  };
  // The extra magnet's first coin adds 1, its delayed one counts at the combo of two.
  const Case cases[] = {{false, false, 1, 1}, {false, true, 2, 1}, {true, false, 3, 2}, {true, true, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.extra) + std::to_string(c.star));
    Open6();
    Mode().isExtraStar = c.star;
    SetBoard({{1, 2, 1}, {1, 2, 3}, {2, 4, 5}});
    const int coins = session_->Coins();
    if (c.extra) Bar().AddMagnet();
    else Press(Booster::Magnet);
    ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
    Step(2);  // the coins land
    EXPECT_EQ(session_->Coins() - coins, c.coins);
    EXPECT_EQ(session_->GetCombo()->Count, c.combo);
    EXPECT_EQ(Done(), c.extra ? 6 : 3) << "three items of progress per kind";
  }
}

// ---- magic wand ------------------------------------------------------------

TEST_F(BoostersTest, TheWandTurnsTheThreeCommonestKindsIntoTheReferenceKindEverywhere) {
  constexpr int A = 1, B = 2, C = 3, D = 4, R = 5;
  Open6(R);
  SetBoard({{A, A, B, C, D, A, Cube(B)}, {C, C, D, D, D, E}, {C, B, R}});
  const int done = Done();
  Press(Booster::MagicWood);
  EXPECT_EQ(Mode().MagicWood, 2);
  Step(0.1);
  ExpectHeldByBooster();
  ASSERT_TRUE(WaitGone("MagicWoodOBJ(Clone)"));
  // The first and third fronts became R, R, R and cleared; D and R stayed.
  EXPECT_EQ(Items(1), (List{R, R, D, D, D, E}));
  EXPECT_EQ(Done(), done + 6);
  for (size_t s = 0; s < 3; ++s)
    for (int id : Items(s)) EXPECT_TRUE(board::IsEmpty(id) || board::ItemKind(id) == R || board::ItemKind(id) == D) << id;
  bool cube = false;
  for (int id : Items(0)) cube = cube || id == Cube(R);
  EXPECT_TRUE(cube) << "a converted cube item keeps its cube";
  ExpectReleased();
}

TEST_F(BoostersTest, TheWandOnABoardWithNothingToTurnShowsItsHintAndKeepsItsCount) {
  constexpr int R = 5;
  const std::vector<std::vector<List>> boards = {
      {{1, 2, E}, {3}},                             // three items left
      {{R, Cube(R), R, 1, 2, 3}, {R, E, E, 4, 4}},  // only the reference kind in front
  };
  for (const auto& b : boards) {
    Open6(R);
    SetBoard(b);
    Press(Booster::MagicWood);
    EXPECT_FALSE(Running("MagicWoodOBJ(Clone)"));
    EXPECT_EQ(Mode().MagicWood, 3);
    EXPECT_TRUE(Shows(Booster::MagicWood, kWandHint));
    EXPECT_FALSE(Interactable(Booster::MagicWood));
    Step(1.2);
    EXPECT_FALSE(Shows(Booster::MagicWood, kWandHint));
    EXPECT_TRUE(Interactable(Booster::MagicWood));
  }
}

TEST_F(BoostersTest, AHintEndingDuringAMagnetLeavesTheWandOff) {
  Open6(5);
  SetBoard({{1, 2, E}, {1}});
  Press(Booster::MagicWood);  // refused: three items
  Step(0.3);
  Press(Booster::Magnet);
  Step(1.0);  // the hint has ended, the magnet still runs
  ASSERT_TRUE(Running("MagnetOBJ(Clone)"));
  EXPECT_FALSE(Shows(Booster::MagicWood, kWandHint));
  EXPECT_FALSE(Interactable(Booster::MagicWood)) << "the magnet holds every button";
  ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
  EXPECT_TRUE(Interactable(Booster::MagicWood));
}

TEST_F(BoostersTest, TheNotEnoughCoinsHintLeavesALockedWandLocked) {
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    Open(level);
    Bar().AdTEXT();
    EXPECT_TRUE(Shows(Booster::MagicWood, kAdShelfHint));
    EXPECT_FALSE(Interactable(Booster::MagicWood));
    Step(1.2);
    EXPECT_FALSE(Shows(Booster::MagicWood, kAdShelfHint));
    EXPECT_EQ(Interactable(Booster::MagicWood), level >= 6);
  }
}

TEST_F(BoostersTest, AWandThatClearsTheLastTripleLeavesTheLevelToTheWin) {
  constexpr int R = 5;
  Open6(R);
  SetBoard({{1, 1, R}, {2}});
  const std::string p = Header().ProgressTXT->Text();
  const int total = std::stoi(p.substr(p.find('/') + 1));
  Header().ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
  Press(Booster::MagicWood);
  ASSERT_TRUE(WaitGone("MagicWoodOBJ(Clone)"));
  EXPECT_EQ(Done(), total);
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Mode().isTouchDisable) << "the board stays closed under the win";
  EXPECT_FALSE(Interactable(Booster::Magnet));
}

// ---- shuffle ---------------------------------------------------------------

// The shelves kept in lookup order (every draw picks the last place), then
// the slot draws for each pair.
std::unique_ptr<engine::Random::ScopedSource> InOrder(size_t shelves, List slotDraws) {
  List ints;
  for (int k = int(shelves); k >= 2; --k) ints.push_back(k - 1);
  ints.insert(ints.end(), slotDraws.begin(), slotDraws.end());
  // Float draws from the middle: coin flights look for a point inside a sphere.
  return std::make_unique<engine::Random::ScopedSource>(
      std::make_unique<engine::ScriptedRandom>(ints, std::vector<float>(4000, 0.5f)));
}

TEST_F(BoostersTest, TheShuffleExchangesTwoItemsBetweenThePartnersOfEachPair) {
  Open6();
  // Five shelves with items; the fifth's partner is empty, so it sits out.
  SetBoard({{1, 2, 3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12, 13}, {14, 15, 16}});
  auto draws = InOrder(session_->Shelves().size(), {2, 0, 0, 1});  // pair 1: slots 2 and 0, 0 and 1; pair 2: slots 0 and 1, 1 and 0
  Press(Booster::Shuffle);
  Step(0.1);
  ExpectHeldByBooster();
  ASSERT_TRUE(WaitGone("ShuffleOBJ(Clone)"));
  EXPECT_EQ(Items(0), (List{6, 2, 5, 4}));
  EXPECT_EQ(Items(1), (List{3, 1, 7}));
  EXPECT_EQ(Items(2), (List{12, 11, 10}));
  EXPECT_EQ(Items(3), (List{9, 8, 13}));
  EXPECT_EQ(Items(4), (List{14, 15, 16}));
  ExpectReleased();
}

TEST_F(BoostersTest, TheShuffleSwapsWhatIsThereWhenAClearRunsAsItStarts) {
  Open6();
  SetBoard({{7, 7, E, 1, 2, 3, 4}, {5, 6, 8}, {10, 11, 12}, {13, 14, 15}});
  auto draws = InOrder(session_->Shelves().size(), {0, 0, 0, 0});
  // A triple completes just as the shuffle is pressed: its clear takes slots 0 and 1 away.
  session_->Shelves()[0]->ModifyItem({.index = 2, .newValue = 7}, true);
  Press(Booster::Shuffle);
  ASSERT_TRUE(WaitGone("ShuffleOBJ(Clone)"));
  List all;
  for (size_t i = 0; i < 4; ++i)
    for (int id : Items(i))
      if (!board::IsEmpty(id)) all.push_back(id);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (List{1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15})) << "no item lost, none cleared comes back";
}

TEST_F(BoostersTest, AShuffleThatEndsUnderTheTimeOutPanelLeavesTheLevelPaused) {
  Open6();
  SetBoard({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}});
  Press(Booster::Shuffle);
  Step(0.1);
  Mode().GameOver("0");  // the timer ran out while the items fly
  ASSERT_TRUE(WaitGone("ShuffleOBJ(Clone)"));
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Mode().isTouchDisable);
  EXPECT_FALSE(Interactable(Booster::Shuffle));
  const float left = Header().TimeRemaining;
  Step(12);
  EXPECT_FLOAT_EQ(Header().TimeRemaining, left) << "no second time-out";
}

TEST_F(BoostersTest, TheShuffleGivesOpenShelvesTheLevelsEmptySlotsAndChecksForAMove) {
  Owned owned;
  Open(8, owned);  // its first two shelves are chain-locked
  std::vector<List> full;
  for (int s = 0; s < 12; ++s) full.push_back(s < 2 ? List{E, E, E, 1, 2, 3} : List{s, s + 20, s + 40, 90, 91, 92});
  SetBoard(full);
  Press(Booster::Shuffle);
  ASSERT_TRUE(StepUntil([&] { return !Running("ShuffleOBJ(Clone)"); }));
  int free = 0;
  for (board::Shelf* s : session_->Shelves())
    if (!s->IsClosed()) free += s->Items().FreeFrontSlots();
  EXPECT_GT(free, 0) << "the empties go where the player can use them";
  EXPECT_TRUE(session_->Player()->IsCheckPending());
}

// ---- freeze ----------------------------------------------------------------

class FreezeTest : public BoostersTest {
 protected:
  void Open8() {
    Owned owned;
    Open(8, owned);
  }
  engine::Label& TimeLabel() { return *Header().TimeTXT; }
};

TEST_F(FreezeTest, TheFreezeStopsTheTimerForThirtySecondsInItsOwnLook) {
  Open8();
  Press(Booster::Freeze);
  EXPECT_TRUE(Running(kFrozenName));
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_FALSE(Mode().isTouchDisable) << "play goes on during a freeze";
  EXPECT_FALSE(Interactable(Booster::Freeze));
  EXPECT_FALSE(Shows(Booster::Freeze, kCountBadge));
  EXPECT_TRUE(Interactable(Booster::Magnet));
  const float left = Header().TimeRemaining;
  // The frozen look and the greyed button hold for 20 s and the 9.9 s warning.
  double now = 0;
  for (const double at : {1.0, 25.0, 29.85}) {
    SCOPED_TRACE(at);
    Step(at - now);
    now = at;
    EXPECT_EQ(TimeLabel().Style().size, 62);
    EXPECT_TRUE(TimeLabel().Style().bold);
    EXPECT_FALSE(Interactable(Booster::Freeze));
  }
  Step(0.1);
  EXPECT_EQ(TimeLabel().Style().size, 52);
  EXPECT_FALSE(TimeLabel().Style().bold);
  EXPECT_TRUE(Interactable(Booster::Freeze)) << "back 0.1 s before the freeze ends";
  EXPECT_TRUE(Running(kFrozenName));
  EXPECT_FLOAT_EQ(Header().TimeRemaining, left);
  Step(0.2);
  EXPECT_FALSE(Running(kFrozenName));
  EXPECT_FALSE(Mode().isGamePaused);
  EXPECT_TRUE(Shows(Booster::Freeze, kCountBadge));
  Step(1);
  EXPECT_LT(Header().TimeRemaining, left);
}

TEST_F(FreezeTest, AMagnetDuringAFreezeLeavesTheTimerStoppedAndTheFreezeButtonGrey) {
  Open8();
  SetBoard({{}, {}, {1, 2, 1}, {1, 3, 3}});
  Press(Booster::Freeze);
  Press(Booster::Magnet);
  ASSERT_TRUE(WaitGone("MagnetOBJ(Clone)"));
  EXPECT_TRUE(Running(kFrozenName));
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Interactable(Booster::Magnet));
  EXPECT_FALSE(Interactable(Booster::Freeze));
  EXPECT_FALSE(Shows(Booster::Freeze, kCountBadge));
}

TEST_F(FreezeTest, AFreezeThatEndsUnderAPanelOrAfterTheWinLeavesTheLevelHeld) {
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "purchase panel");
    Owned owned;
    owned.magnet = 0;
    Open(8, owned);
    Press(Booster::Freeze);
    Step(5);
    if (win) {
      const std::string p = Header().ProgressTXT->Text();
      const int total = std::stoi(p.substr(p.find('/') + 1));
      Header().ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
      Header().ExplodeDetection();
    } else {
      Press(Booster::Magnet);  // none owned: the purchase panel
      ASSERT_TRUE(Running("BuyPanel(Clone)"));
    }
    Step(26);
    EXPECT_FALSE(Running(kFrozenName));
    EXPECT_TRUE(Mode().isGamePaused) << "the timer stays stopped under whoever holds the level";
    EXPECT_FALSE(Interactable(Booster::Shuffle));
    if (!win) {
      Tap(*World().Find("BuyPanel(Clone)")->Child(0)->FindChild("CloseBTN"));
      EXPECT_FALSE(Mode().isGamePaused);
      EXPECT_TRUE(Interactable(Booster::Freeze));
    }
  }
}

}  // namespace
}  // namespace play
