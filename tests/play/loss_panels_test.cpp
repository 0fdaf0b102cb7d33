// Pause, loss, continue and no-heart panels in the running level scene, with their heart and coin effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/player_triple.h"
#include "board/shelf.h"
#include "engine/input.h"
#include "game_fixture.h"
#include "play/game_over.h"
#include "play/no_heart.h"
#include "play/pause.h"
#include "tests/state/saved_file.h"

namespace play::testing {
namespace {

// Drives a real level into a loss, by time or by a full board, and then works the panels through
// their buttons. The helpers can run several times in one test because Start builds a new game
// each time. The save file lives on between those starts, so each case sets its own coins, hearts
// and shuffles.
class LossTest : public GameFixture {
 protected:
  void TearDown() override {
    GameOver::ShuffleBooster = play::MakeShuffleTemplate();
    GameFixture::TearDown();
  }
  // A level entered with `coins` and `hearts`, its timer run out.
  void TimeOut(int level, int coins, int hearts = 5) {
    // Coins and hearts are set after Start, which loads the record, and before EnterLevel, which
    // saves them along with the level.
    Start();
    Mode().Coin = coins;
    Mode().HeartCount = hearts;
    EnterLevel(level);
    // The next tick takes this below zero and the one after it finds the time used up, so half a
    // second is enough for the panel to open.
    Header().TimeRemaining = 0.05f;
    Seconds(0.5);
    ASSERT_NE(World().Find("LosingPanel(Clone)"), nullptr);
  }
  // Every open shelf's front row full of three different kinds, and the board's check run.
  void FillBoard() {
    // Kinds advance by three and wrap at 60, so a shelf holds for example 57, 58, 59 and the next
    // one 0, 1, 2. No shelf ever gets a triple that would clear and make room.
    int kind = 0;
    for (board::Shelf* shelf : board::AllShelves(World())) {
      shelf->SetItemList({kind, kind + 1, kind + 2});
      shelf->HandleItemChange(false);
      kind = (kind + 3) % 60;
    }
    // No item was moved by a player, so the check for a full board is started by hand. The wait
    // after it lets the loss play out.
    World().Find("Player")->GetComponent<board::PlayerTriple>()->CheckGameOverAfterAllProcessing();
    Seconds(2);
  }
  // Taps a button of a panel `times` times in one frame (a double tap).
  void Tap(const std::string& panel, const std::string& button, int times = 1) {
    // The button is looked up once and clicked repeatedly with no frame between, so the second
    // click reaches the same button even when the first has already closed its panel. Two frames
    // then let the closing take effect.
    engine::Object* b = Find(panel, button);
    for (int i = 0; i < times; ++i) Click(b);
    Frames(2);
  }
  // Paused and Released each ask for all three flags to agree. With the flags mixed both are
  // false, so neither can stand in for the negation of the other.
  [[nodiscard]] bool Paused() { return Mode().isGamePaused && Mode().isComboPaused && Mode().isTouchDisable; }
  [[nodiscard]] bool Released() { return !Mode().isGamePaused && !Mode().isComboPaused && !Mode().isTouchDisable; }
};

// 119 coins are one short and lead to the offer with nothing taken. The row with 300 proves the
// single charge: it must leave 180, where two charges would leave 60.
TEST_F(LossTest, TheTimeOutContinueCostsExactly120CoinsOnceAndGives80Seconds) {
  struct Case {
    int coins;
    bool continues;
    int coinsAfter;
  };
  for (const Case& c : {Case{120, true, 0}, Case{119, false, 119}, Case{300, true, 180}}) {
    SCOPED_TRACE(c.coins);
    TimeOut(5, c.coins);
    Tap("LosingPanel(Clone)", "ContinueBTN", 2);  // a double tap charges once
    EXPECT_EQ(Mode().Coin, c.coinsAfter);
    EXPECT_EQ(World().Find("LosingPanel(Clone)") == nullptr, c.continues);
    EXPECT_EQ(World().Find("GameOverPackPanel(Clone)") != nullptr, !c.continues) << "too few coins: the offer";
    if (!c.continues) continue;
    EXPECT_TRUE(Released());
    EXPECT_TRUE(Saved("Coin", std::to_string(c.coinsAfter)));
    // One tick after the continue: 80 s become 79.9, shown as 1:19.
    Seconds(0.1);
    EXPECT_EQ(Header().TimeTXT->Text(), "1:19");
  }
}

// The price is 80 coins, with 79 as the row that is one short. The two paying rows differ in the
// freeze alone, which must keep the timer paused while touch comes back.
TEST_F(LossTest, TheBoardFullContinueCosts80AndKeepsARunningFreezesStop) {
  struct Case {
    int coins;
    bool freezeRuns;
    bool continues;
  };
  for (const Case& c : {Case{80, false, true}, Case{80, true, true}, Case{79, false, false}}) {
    // Adds 1000 for the freeze row, so the two rows with 80 coins can be told apart in a failure:
    // 80 and 1080.
    SCOPED_TRACE(c.coins + (c.freezeRuns ? 1000 : 0));
    // The empty builder makes an object that does nothing and so is still there to be found after
    // the tap.
    GameOver::ShuffleBooster = {"ShuffleOBJ", [](engine::Object&) {}};  // stands for the shuffle booster
    Start();
    Mode().Coin = c.coins;
    // With a shuffle in stock the full board would open the shuffle offer instead of this panel.
    Mode().Shuffle = 0;
    EnterLevel(6);
    FillBoard();
    ASSERT_NE(World().Find("GameOverPanel(Clone)"), nullptr) << "no shuffle owned: the board-full panel";
    // An object of this name on the canvas is all it takes for the continue to see a running
    // freeze.
    if (c.freezeRuns) World().CreateObject("FrozenIMG(Clone)", World().Find("MainCanvasTriple"));
    Tap("GameOverPanel(Clone)", "ContinueBTN", 2);
    EXPECT_EQ(Mode().Coin, c.continues ? c.coins - 80 : c.coins);
    EXPECT_EQ(World().Find("GameOverPanel(Clone)") == nullptr, c.continues);
    if (!c.continues) {
      EXPECT_NE(World().Find("GameOverPackPanel(Clone)"), nullptr);
      continue;
    }
    EXPECT_FALSE(Mode().isTouchDisable);
    EXPECT_EQ(Mode().isGamePaused, c.freezeRuns) << "the freeze keeps the timer stopped";
    EXPECT_NE(World().Find("ShuffleOBJ(Clone)"), nullptr) << "a free shuffle runs at once";
    EXPECT_EQ(Mode().Shuffle, 0) << "without taking one";
  }
}

// The same path as above, but with the real template in place, so the free shuffle must carry its
// working component.
TEST_F(LossTest, TheBoardFullContinueRunsTheRealShuffle) {
  Start();
  Mode().Coin = 80;
  Mode().Shuffle = 0;
  EnterLevel(6);
  FillBoard();
  ASSERT_NE(World().Find("GameOverPanel(Clone)"), nullptr);
  Tap("GameOverPanel(Clone)", "ContinueBTN", 2);
  engine::Object* shuffle = World().Find("ShuffleOBJ(Clone)");
  ASSERT_NE(shuffle, nullptr);
  EXPECT_NE(shuffle->GetComponent<play::ShuffleOption>(), nullptr);
}

// Two things could take a second heart, a double tap and the next start of the game. The heart is
// taken and isQuit cleared and saved at the give-up, so the restart finds nothing left to charge.
TEST_F(LossTest, GivingUpCostsOneHeartOnceEvenWhenTheAppIsClosedOnTheFinalPanel) {
  struct Case {
    bool unlimited;
    int heartsAfter;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 5}}) {
    SCOPED_TRACE(c.unlimited);
    // Three hearts drop to two, while unlimited hearts start and stay at five.
    TimeOut(5, 0, c.unlimited ? 5 : 3);
    if (c.unlimited) {  // an hour of unlimited hearts, which hold the count at 5
      Mode().isInfinteHeart = true;
      Mode().InfinteHeartDuration = 3600;
      Mode().InfiniteHeartTime = engine::WallClock::Now();
    }
    Tap("LosingPanel(Clone)", "GiveUpBTN", 2);
    EXPECT_EQ(Mode().HeartCount, c.heartsAfter);
    EXPECT_FALSE(Mode().isQuit);
    EXPECT_TRUE(Saved("isQuit", "false"));
    ASSERT_NE(World().Find("RetryPanel(Clone)"), nullptr);
    EXPECT_TRUE(Paused());
    Start();  // the app closed on the final panel and started again
    EXPECT_EQ(Mode().HeartCount, c.heartsAfter) << "the loss was settled by its own heart";
  }
}

// The give-up takes its heart first, so the retry is decided on what is left: one heart becomes
// none and opens the no-heart panel, two become one and the level reloads.
TEST_F(LossTest, TheFinalPanelRetriesWithAHeartOrOpensTheNoHeartPanel) {
  struct Case {
    int hearts;
    bool reloads;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.hearts);
    TimeOut(5, 0, c.hearts);
    Tap("LosingPanel(Clone)", "GiveUpBTN");
    Tap("RetryPanel(Clone)", "RetryBTN");
    EXPECT_EQ(World().Find("NoHeartPanel(Clone)") != nullptr, !c.reloads);
    Seconds(3);
    // The heart was lost this very second: the clock's step has only begun and the panel stays.
    EXPECT_EQ(World().Find("NoHeartPanel(Clone)") != nullptr, !c.reloads);
    ASSERT_TRUE(InLevelScene());
    EXPECT_EQ(Mode().HeartCount, c.hearts - 1) << "the retry itself costs no heart";
    if (c.reloads) {
      EXPECT_EQ(World().Find("RetryPanel(Clone)"), nullptr) << "a fresh level";
      EXPECT_TRUE(Released());
    }
  }
}

// Both exits are tapped twice and must lead home once, with the flags released. The shop button
// also opens the shop exactly once.
TEST_F(LossTest, TheFinalPanelGoesHomeOrToTheShopWithoutAHeart) {
  for (const char* button : {"HomeBTN", "ShopBTN"}) {
    SCOPED_TRACE(button);
    TimeOut(5, 0, 3);
    int shops = 0;
    // Set only after TimeOut, because its Start replaces the world and the controller in it.
    state::SceneController::Find()->OpenShop = [&shops] { ++shops; };
    Tap("LosingPanel(Clone)", "GiveUpBTN");
    Tap("RetryPanel(Clone)", button, 2);
    Seconds(3);
    EXPECT_FALSE(InLevelScene());
    EXPECT_EQ(Mode().HeartCount, 2) << "only the give-up cost a heart";
    EXPECT_EQ(shops, std::string(button) == "ShopBTN" ? 1 : 0);
    EXPECT_TRUE(Released());
  }
}

// A heart costs 100 coins: 250 leave 150, and a second charge would leave 50. The replay takes no
// heart, so the one just bought is still there.
TEST_F(LossTest, AHeartBoughtOnTheNoHeartPanelIsChargedOnceAndReplaysTheLevel) {
  TimeOut(5, 250, 1);
  Tap("LosingPanel(Clone)", "GiveUpBTN");
  Tap("RetryPanel(Clone)", "RetryBTN");
  ASSERT_NE(World().Find("NoHeartPanel(Clone)"), nullptr);
  Tap("NoHeartPanel(Clone)", "AddHeartBTN", 2);
  EXPECT_EQ(Mode().Coin, 150) << "one tap, one charge";
  EXPECT_EQ(Mode().HeartCount, 1);
  Seconds(3);
  EXPECT_TRUE(InLevelScene());
  EXPECT_EQ(World().Find("NoHeartPanel(Clone)"), nullptr);

  // Too few coins: home, then the shop tab.
  TimeOut(5, 99, 1);
  int shops = 0;
  state::SceneController::Find()->OpenShop = [&shops] { ++shops; };
  Tap("LosingPanel(Clone)", "GiveUpBTN");
  Tap("RetryPanel(Clone)", "RetryBTN");
  Tap("NoHeartPanel(Clone)", "AddHeartBTN");
  Seconds(3);
  EXPECT_FALSE(InLevelScene());
  EXPECT_EQ(Mode().Coin, 99);
  EXPECT_EQ(shops, 1);
}

// The label counts down once a second from the value the heart clock gives at the start. At zero
// the repeating tick is cancelled, so the way home is taken a single time.
TEST_F(LossTest, TheNoHeartCountdownTicksEachSecondAndLeavesOnce) {
  TimeOut(5, 0, 1);
  Tap("LosingPanel(Clone)", "GiveUpBTN");
  // The next heart is 3 s away.
  Mode().LastHeartNeed = 0;
  Mode().isLastHeartNeed = true;
  // The first heart takes 600 s, so 597 s already run leave 3.
  Mode().HeartTime = engine::WallClock::Now().AddSeconds(-597);
  Tap("RetryPanel(Clone)", "RetryBTN");
  engine::Object* panel = World().Find("NoHeartPanel(Clone)");
  ASSERT_NE(panel, nullptr);
  auto* timer = panel->GetComponent<NoHeart>();
  EXPECT_EQ(timer->HeartTimeText->Text(), "00:03") << "the first tick asks the heart clock";
  for (const char* shown : {"00:02", "00:01"}) {
    Seconds(1);
    // The wall clock stands still while the harness steps, so it is moved by hand to keep both in
    // line.
    engine::WallClock::Advance(1);
    EXPECT_EQ(timer->HeartTimeText->Text(), shown);
  }
  Seconds(1);
  EXPECT_EQ(timer->HeartTimeText->Text(), "00:00");
  EXPECT_FALSE(timer->IsInvoking("TimerTick")) << "it leaves once";
  Seconds(3);
  EXPECT_FALSE(InLevelScene());
  EXPECT_TRUE(Released());
}

// 610 s have run where the first heart needs 600. Opening the panel adds that heart and carries
// the other 10 s over to the next step of 1200 s, which leaves 1190 s, or 19:50.
TEST_F(LossTest, ANoHeartPanelOpenedAfterAHeartFellDueAddsItAndCountsToTheNext) {
  TimeOut(5, 0, 1);
  Tap("LosingPanel(Clone)", "GiveUpBTN");
  Mode().LastHeartNeed = 0;
  Mode().isLastHeartNeed = true;
  Mode().HeartTime = engine::WallClock::Now().AddSeconds(-610);
  Tap("RetryPanel(Clone)", "RetryBTN");
  engine::Object* panel = World().Find("NoHeartPanel(Clone)");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Mode().HeartCount, 1);
  EXPECT_EQ(panel->GetComponent<NoHeart>()->HeartTimeText->Text(), "19:50") << "1200 s less the 10 s already run";
  Seconds(2);
  EXPECT_NE(World().Find("NoHeartPanel(Clone)"), nullptr) << "it stays while the count runs";
}

// One game goes through three ways out of the pause menu: resume, leave for a heart, and straight
// home. The heart count runs from 3 to 2 at the leave and must stay there to the end.
TEST_F(LossTest, ThePauseMenuResumesTogglesAndLeavesWithOrWithoutAHeart) {
  Start();
  Mode().HeartCount = 3;
  EnterLevel(5);
  Click(World().Find("PauseBTN"));
  Frames(2);
  EXPECT_TRUE(Paused());
  ASSERT_NE(World().Find("PausePanel(Clone)"), nullptr);
  EXPECT_FALSE(World().Find("PauseBTN")->GetComponent<engine::Button>()->IsInteractable()) << "no second pause";
  // The component sits on the pause button, not on the panel, and so outlives the panel it opens.
  auto* pause = World().Find("PauseBTN")->GetComponent<Pause>();
  Tap("PausePanel(Clone)", "SFX");
  EXPECT_FALSE(Mode().SFX);
  // The line is shown while its switch is off.
  EXPECT_TRUE(pause->SFXLine->ActiveSelf());
  EXPECT_TRUE(Saved("SFX", "false"));
  Tap("PausePanel(Clone)", "SFX");
  EXPECT_TRUE(Mode().SFX);
  Tap("PausePanel(Clone)", "VibrBTN");
  EXPECT_FALSE(Mode().Vibration);
  EXPECT_TRUE(pause->VibrationLine->ActiveSelf());
  Tap("PausePanel(Clone)", "ResumeBTN");
  EXPECT_TRUE(Released());
  EXPECT_EQ(World().Find("PausePanel(Clone)"), nullptr);

  // Leave: the leave panel names the level and costs a heart.
  Click(World().Find("PauseBTN"));
  Frames(2);
  Tap("PausePanel(Clone)", "LeaveBTN");
  ASSERT_NE(World().Find("LeavePanel(Clone)"), nullptr);
  // Level 5 is shown as 6, as in the header.
  EXPECT_EQ(Text(Find("LeavePanel(Clone)", "LevelTXT")), "مرحله 6");
  Tap("LeavePanel(Clone)", "LeaveBTN", 2);
  EXPECT_EQ(Mode().HeartCount, 2);
  EXPECT_FALSE(Mode().isQuit) << "closing the app during the cover takes no second heart";
  Seconds(3);
  EXPECT_FALSE(InLevelScene());
  EXPECT_TRUE(Released());

  // The direct exit home: no heart, nothing released.
  EnterLevel(5);
  Click(World().Find("PauseBTN"));
  Frames(2);
  Tap("PausePanel(Clone)", "HomeBTN");
  Seconds(3);
  EXPECT_FALSE(InLevelScene());
  EXPECT_EQ(Mode().HeartCount, 2);
  EXPECT_TRUE(Mode().isGamePaused) << "the next level start clears the flags";
  // The pause left on by the direct exit must not stop the next level.
  EnterLevel(5);
  EXPECT_TRUE(Released());
}

// Each of the pause menu's switches is in the save file as soon as it is tapped, off and on again.
TEST_F(LossTest, EachPauseSwitchIsSavedAtOnce) {
  Start();
  EnterLevel(5);
  Click(World().Find("PauseBTN"));
  Frames(2);
  // Pairs each button with its key in the save file; for the music and vibration switches the two
  // names differ.
  for (const auto& [button, key] : {std::pair{"SFX", "SFX"}, {"MusicBTN", "Music"}, {"VibrBTN", "Vibration"}}) {
    SCOPED_TRACE(key);
    // The switch has to start on, or the first tap would not show a change from on to off.
    ASSERT_EQ(state_test::SavedRecord()[key], true);
    Tap("PausePanel(Clone)", button);
    EXPECT_EQ(state_test::SavedRecord()[key], false);
    Tap("PausePanel(Clone)", button);
    EXPECT_EQ(state_test::SavedRecord()[key], true);
  }
}

// The other tests call the button's click directly. Here a pointer goes down and up at the
// button's place, so something lying over it or a wrong position would show.
TEST_F(LossTest, ThePauseButtonAndThePanelsButtonsTakeAFingersTap) {
  Start();
  EnterLevel(5);
  // Positions count from the middle of a 1080 by 1920 screen and pointers from its corner, so half
  // the size is added: (0, 0) becomes (540, 960).
  auto tap = [this](engine::Object* o) {
    ASSERT_NE(o, nullptr);
    const engine::Vec2 at = o->GetTransform().Position().xy();
    auto& input = World().Service<engine::Input>();
    input.Inject({engine::PointerEvent::Kind::Down, 0, {at.x + 540, at.y + 960}});
    Frames(2);
    input.Inject({engine::PointerEvent::Kind::Up, 0, {at.x + 540, at.y + 960}});
    Frames(2);
  };
  tap(World().Find("PauseBTN"));
  ASSERT_NE(World().Find("PausePanel(Clone)"), nullptr);
  Seconds(0.5);  // the menu has played in
  tap(Find("PausePanel(Clone)", "ResumeBTN"));
  EXPECT_EQ(World().Find("PausePanel(Clone)"), nullptr);
  EXPECT_TRUE(Released());
}

// Calls the component itself, with no button and no coins, and expects the same end state as a
// continue: no panel, all flags down and a pause button that works again.
TEST_F(LossTest, LosingTimeClosesTheTopPanelAndResumesPlay) {
  TimeOut(5, 0);
  World().Find("LosingPanel(Clone)")->GetComponent<GameOver>()->LosingTime();
  Frames(2);
  EXPECT_EQ(World().Find("LosingPanel(Clone)"), nullptr);
  EXPECT_TRUE(Released());
  EXPECT_TRUE(World().Find("PauseBTN")->GetComponent<engine::Button>()->IsInteractable());
}

// This panel has no (Clone) in its name, and declining only hides it. Find then returns null,
// which is what the last check on the panel relies on.
TEST_F(LossTest, TheShuffleOfferOpensOnAFullBoardAndItsDeclineCostsAHeart) {
  Start();
  Mode().Shuffle = 2;
  Mode().HeartCount = 3;
  EnterLevel(5);
  FillBoard();
  engine::Object* offer = World().Find("ShuffleTutorialPanel");
  ASSERT_NE(offer, nullptr) << "a full board with shuffles opens the offer";
  EXPECT_TRUE(Paused());
  Tap("ShuffleTutorialPanel", "DeclineBTN", 2);
  EXPECT_EQ(Mode().HeartCount, 2);
  EXPECT_FALSE(Mode().isQuit);
  EXPECT_NE(World().Find("RetryPanel(Clone)"), nullptr);
  EXPECT_EQ(World().Find("ShuffleTutorialPanel"), nullptr) << "hidden";
  EXPECT_FALSE(Mode().isComboPaused);
}

// The same offer panel leads to different ends depending on what opened it: home after a time-out,
// the final panel after a full board. Either way, closing it twice takes one heart.
TEST_F(LossTest, ClosingTheGameOverOfferCostsAHeartAndLeadsHomeOrToTheFinalPanel) {
  struct Case {
    const char* panel;
    bool home;
  };
  for (const Case& c : {Case{"LosingPanel(Clone)", true}, Case{"GameOverPanel(Clone)", false}}) {
    SCOPED_TRACE(c.panel);
    if (c.home) {
      TimeOut(5, 0, 3);
    } else {
      Start();
      Mode().HeartCount = 3;
      // Without a shuffle the full board gives the panel that holds the offer button.
      Mode().Shuffle = 0;
      EnterLevel(6);
      FillBoard();
    }
    Tap(c.panel, "OfferBTN");
    Tap("GameOverPackPanel(Clone)", "CloseBTN", 2);
    EXPECT_EQ(Mode().HeartCount, 2);
    EXPECT_FALSE(Mode().isQuit);
    if (c.home) {
      Seconds(3);
      EXPECT_FALSE(InLevelScene());
    } else {
      EXPECT_NE(World().Find("RetryPanel(Clone)"), nullptr);
      EXPECT_EQ(World().Find(c.panel), nullptr);
    }
  }
}

// On level 2 a full board opens the final panel straight away, with no offer and no continue. The
// heart is therefore taken with no tap at all, and a restart must not take another.
TEST_F(LossTest, AFullBoardInTheFirstLevelsSettlesItsHeartAtOnce) {
  Start();
  Mode().HeartCount = 3;
  EnterLevel(2);
  FillBoard();
  EXPECT_EQ(Mode().HeartCount, 2);
  EXPECT_FALSE(Mode().isQuit);
  ASSERT_NE(World().Find("RetryPanel(Clone)"), nullptr);
  Start();
  EXPECT_EQ(Mode().HeartCount, 2);
}

// Every way out of a lost level that costs a heart costs exactly one, however
// often its buttons are tapped, and the save file holds it with the level left.
TEST_F(LossTest, EveryWayOutOfALostLevelTakesOneHeartAndTheFileHoldsIt) {
  enum class Loss { TimeOut, FullBoard };
  // One step of a way out: which button to tap on which panel, and how often within one frame.
  struct Press {
    const char* panel;
    const char* button;
    int times;
  };
  // A way out as data: how the level is lost, the taps that follow and where they must end.
  struct Case {
    const char* name;
    Loss loss;
    // The shuffle count matters to the full-board rows alone: two open the shuffle offer, none the
    // board-full panel.
    int level, shuffles;
    std::vector<Press> presses;
    bool home;  // where it ends: home, or the level's final panel
  };
  const Case cases[] = {
      {"give up", Loss::TimeOut, 5, 0, {{"LosingPanel(Clone)", "GiveUpBTN", 2}}, false},
      {"give up, then home",
       Loss::TimeOut, 5, 0, {{"LosingPanel(Clone)", "GiveUpBTN", 1}, {"RetryPanel(Clone)", "HomeBTN", 2}}, true},
      {"give up, then the shop",
       Loss::TimeOut, 5, 0, {{"LosingPanel(Clone)", "GiveUpBTN", 1}, {"RetryPanel(Clone)", "ShopBTN", 2}}, true},
      {"the offer closed after a time-out",
       Loss::TimeOut, 5, 0, {{"LosingPanel(Clone)", "OfferBTN", 1}, {"GameOverPackPanel(Clone)", "CloseBTN", 2}}, true},
      {"the shuffle declined", Loss::FullBoard, 5, 2, {{"ShuffleTutorialPanel", "DeclineBTN", 2}}, false},
      {"the offer closed on a full board",
       Loss::FullBoard, 6, 0, {{"GameOverPanel(Clone)", "OfferBTN", 1}, {"GameOverPackPanel(Clone)", "CloseBTN", 2}}, false},
      {"a full board in the first levels", Loss::FullBoard, 2, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.loss == Loss::TimeOut) {
      // No coins and three hearts, the same number of hearts as in the other branch, so each row
      // must end at two.
      TimeOut(c.level, 0, 3);
    } else {
      Start();
      Mode().HeartCount = 3;
      Mode().Shuffle = c.shuffles;
      EnterLevel(c.level);
      FillBoard();
    }
    // Gives the shop exit something harmless to call. It is set after the level is entered, since
    // each start makes a new controller.
    state::SceneController::Find()->OpenShop = [] {};
    // The row for the first levels has no presses, so its loss must settle without any tap.
    for (const Press& p : c.presses) Tap(p.panel, p.button, p.times);
    // Long enough for the ways home to finish changing scenes before the scene is checked.
    Seconds(3);
    EXPECT_EQ(Mode().HeartCount, 2);
    EXPECT_EQ(InLevelScene(), !c.home);
    // Read from the file and not from memory: this is what the next start of the game would load.
    const nlohmann::json saved = state_test::SavedRecord();
    EXPECT_EQ(saved["HeartCount"], 2);
    EXPECT_EQ(saved["isQuit"], false);
  }
}

}  // namespace
}  // namespace play::testing
