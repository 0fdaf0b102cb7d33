// The booster bar in a level: button states, first-use tutorials, presses.
#include "play/footer_ui_triple.h"

#include <gtest/gtest.h>

#include "booster_fixture.h"
#include <SDL.h>

#include "engine/input.h"
#include "engine/platform_events.h"
#include "play/buy_extra_option.h"
#include "play/magnet_option.h"
#include "tests/engine/window_events.h"
#include "tests/state/saved_file.h"

namespace play {
namespace {

using testing::BoosterFixture;
using testing::Owned;

// Adds nothing to BoosterFixture. It gives the bar's tests a suite name of their own and a base
// that WindowFooterTest extends with real window events.
class FooterTest : public BoosterFixture {};


// Each row opens its level afresh and checks the four parts of one button together. A lock hides
// both badges whatever is owned: at level 5 the magic wand with a count of 2 shows the lock and
// neither badge, though its hidden label already reads 2.
TEST_F(FooterTest, EachButtonIsLockedBelowItsLevelThenShowsItsCountOrTheBuyBadge) {
  struct Case {
    int level;
    Booster booster;
    int count;
    bool locked;
  };
  const Case cases[] = {
      {1, Booster::Magnet, 3, true},    {2, Booster::Magnet, 3, false},   {3, Booster::Magnet, 0, false},
      {5, Booster::Shuffle, 2, false},  {5, Booster::MagicWood, 2, true}, {5, Booster::Freeze, 2, true},
      {6, Booster::MagicWood, 0, false}, {7, Booster::Freeze, 1, true},   {8, Booster::Freeze, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + RuleOf(c.booster).button);
    Owned owned;
    // All four boosters get the row's count, so a row needs no mapping from its booster to the
    // matching field.
    owned.wand = owned.magnet = owned.shuffle = owned.freeze = c.count;
    Open(c.level, owned);
    EXPECT_EQ(Shows(c.booster, kLock), c.locked);
    EXPECT_EQ(Interactable(c.booster), !c.locked);
    EXPECT_EQ(Shows(c.booster, kCountBadge), !c.locked && c.count > 0);
    EXPECT_EQ(Shows(c.booster, kBuyBadge), !c.locked && c.count == 0);
    // The label is reached through the badge's children, so its text is checked even while the
    // badge is hidden behind a lock or the buy badge.
    const auto* count = ButtonOf(c.booster).Child(kCountBadge)->Child(0)->GetComponent<engine::Label>();
    EXPECT_EQ(count->Text(), std::to_string(c.count));
  }
}

// The unlock level must match exactly: an unseen magnet tutorial shows on level 2 but not on level
// 3, and a seen one does not show on level 2 either.
TEST_F(FooterTest, TheFirstUseTutorialShowsOnlyOnTheExactUnlockLevelUntilTheBoosterIsUsed) {
  struct Case {
    int level;
    Booster booster;
    bool seen;
    bool shown;
    int panel;  // the tutorial panels: 0 magnet, 1 shuffle, 2 magic wand, 3 freeze
  };
  const Case cases[] = {{2, Booster::Magnet, false, true, 0},    {3, Booster::Magnet, false, false, 0},
                        {2, Booster::Magnet, true, false, 0},    {4, Booster::Shuffle, false, true, 1},
                        {6, Booster::MagicWood, false, true, 2}, {8, Booster::Freeze, false, true, 3},
                        {9, Booster::Freeze, false, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + RuleOf(c.booster).button);
    Owned owned;
    owned.tutorialsSeen = c.seen;
    Open(c.level, owned);
    engine::Object* panel = Bar().TutorialPanel[size_t(c.panel)].get();
    EXPECT_EQ(panel->ActiveSelf(), c.shown);
    // Touch is off exactly while the tutorial panel is up, so a row that shows no panel also
    // proves that the board is playable from the start.
    EXPECT_EQ(Mode().isTouchDisable, c.shown) << "the board waits for the booster";
  }
}

// Level 8 unlocks the freeze, whose panel has index 3. The press must do three things at once:
// close the panel, record the first use and start the booster itself.
TEST_F(FooterTest, UsingTheBoosterOnItsUnlockLevelEndsItsTutorialForGood) {
  Owned owned;
  owned.tutorialsSeen = false;
  Open(8, owned);
  engine::Object* panel = Bar().TutorialPanel[3].get();
  ASSERT_TRUE(panel->ActiveSelf());
  Press(Booster::Freeze);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(Mode().isFirstFreeze);
  EXPECT_FALSE(Mode().isTouchDisable) << "the freeze lets the board go on at once";
  EXPECT_EQ(Mode().Freeze, 2);
  EXPECT_TRUE(Running(kFrozenName));
  // The next start of the level shows no tutorial.
  owned.tutorialsSeen = true;
  Open(8, owned);
  EXPECT_FALSE(Bar().TutorialPanel[3]->ActiveSelf());
}

TEST_F(FooterTest, ACountOfZeroBehindACountBadgeTurnsIntoTheBuyBadgeThenThePanelOpens) {
  Open(5);
  // Written straight to the mode, past the bar, so the button still carries its old count badge.
  // The first press then only corrects the badge, and the second one, now on a buy badge, opens
  // the panel.
  Mode().Magnet = 0;  // the badge still shows 3
  Press(Booster::Magnet);
  EXPECT_FALSE(Running("MagnetOBJ(Clone)"));
  EXPECT_TRUE(Shows(Booster::Magnet, kBuyBadge));
  EXPECT_FALSE(Shows(Booster::Magnet, kCountBadge));
  EXPECT_FALSE(Running("BuyPanel(Clone)"));
  Press(Booster::Magnet);
  EXPECT_TRUE(Running("BuyPanel(Clone)"));
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_FALSE(Interactable(Booster::Shuffle)) << "the panel holds the bar";
}

// Buying is the way back from the state the test above ends in: the purchase closes the pause,
// frees the other buttons and swaps the badge. The magnet costs 50 coins here, so 60 leave 10.
TEST_F(FooterTest, BuyingFromTheBarShowsACountOfOneOnTheButton) {
  Owned owned;
  owned.magnet = 0;
  owned.coins = 60;
  Open(5, owned);
  Press(Booster::Magnet);
  Step(0.4);
  engine::Object* panel = World().Find("BuyPanel(Clone)");
  ASSERT_NE(panel, nullptr);
  Tap(*panel->Child(0)->FindChild("continueBTN"));
  EXPECT_EQ(Mode().Coin, 10);
  EXPECT_EQ(Mode().Magnet, 1);
  EXPECT_TRUE(Shows(Booster::Magnet, kCountBadge));
  EXPECT_FALSE(Shows(Booster::Magnet, kBuyBadge));
  EXPECT_EQ(ButtonOf(Booster::Magnet).Child(kCountBadge)->Child(0)->GetComponent<engine::Label>()->Text(), "1");
  EXPECT_TRUE(Interactable(Booster::Shuffle));
  EXPECT_FALSE(Mode().isGamePaused);
}

// The same press is made twice, once with pointer 1 held down elsewhere and once after it is
// lifted, so the second pointer is the one difference. The count stays at 3, then drops to 2.
TEST_F(FooterTest, APressWithASecondFingerDownDoesNothing) {
  Open(5);
  auto& input = World().Service<engine::Input>();
  input.Inject({engine::PointerEvent::Kind::Down, 1, {40, 1800}});
  // The loop needs a few frames to read the injected pointer before the button is pressed.
  Step(0.05);
  Press(Booster::Magnet);
  EXPECT_FALSE(Running("MagnetOBJ(Clone)"));
  EXPECT_EQ(Mode().Magnet, 3);
  input.Inject({engine::PointerEvent::Kind::Up, 1, {40, 1800}});
  Step(0.05);
  Press(Booster::Magnet);
  EXPECT_TRUE(Running("MagnetOBJ(Clone)"));
  EXPECT_EQ(Mode().Magnet, 2);
}

// Runs the level start on both sides of the limit: with the same flags, level 5 starts no magnet
// and level 6 does. The mode has to be filled before the level loads, hence the session made with
// loadLevel off and the later call to LoadLevel.
TEST_F(FooterTest, TheExtraMagnetArrivesFromLevelSixAndTakesTwoKinds) {
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    engine::Log::SetQuiet(true);
    session_.reset();
    engine::Prefs::Reload();  // no stored copy from the session before
    session_ = std::make_unique<board::LevelSession>(board::LevelSessionOptions{
        .level = level, .seed = 3, .loadLevel = false, .extendScene = AddHeaderAndFooter});
    Mode().isExtraMagnet = true;
    // Level 6 is also the wand's unlock level. With its first use marked as done, its tutorial
    // does not open over the run.
    Mode().isFirstMagicWood = true;
    Mode().Magnet = 3;
    Mode().ExtraMagnetC = 2;
    // Puts the starting counts in the file, so the comparison at the end can tell an unchanged
    // record from a missing one.
    Mode().Saving();
    ASSERT_TRUE(session_->LoadLevel());
    engine::Object* magnet = World().Find("MagnetOBJ(Clone)");
    EXPECT_EQ(magnet != nullptr, level == 6);
    if (magnet) {
      // The extra's count of 2 becomes the number of matches this magnet takes.
      EXPECT_EQ(magnet->GetComponent<MagnetOption>()->numberOfMatchesToTake, 2);
    }
    // The magnet runs and goes.
    EXPECT_TRUE(session_->GetHarness().StepUntil([&] { return !World().Find("MagnetOBJ(Clone)"); }, 900));
    // The extra was paid for when it started: neither count moves, in memory or on disk.
    EXPECT_EQ(Mode().Magnet, 3);
    EXPECT_EQ(Mode().ExtraMagnetC, 2);
    const nlohmann::json saved = state_test::SavedRecord();
    EXPECT_EQ(saved["Magnet"], 3);
    EXPECT_EQ(saved["ExtraMagnetC"], 2);
  }
}

// The tap on the shelf answers on another object: the wand button shows the hint and is off
// meanwhile. Within 1.2 s both are undone, and the 10 coins are untouched.
TEST_F(FooterTest, APaidShelfWithoutTheCoinsShowsTheHintOnTheWandButton) {
  Owned owned;
  owned.coins = 10;
  Open(22, owned);  // one paid shelf
  // The paid shelf is known by its active blue lock, not by its place in the list.
  board::Shelf* paid = nullptr;
  for (board::Shelf* s : session_->Shelves())
    if (s->BlueLockCh && s->BlueLockCh->ActiveSelf()) paid = s;
  ASSERT_NE(paid, nullptr);
  Tap(*paid->AdButton);
  EXPECT_TRUE(Shows(Booster::MagicWood, kAdShelfHint));
  EXPECT_FALSE(Interactable(Booster::MagicWood));
  Step(1.2);
  EXPECT_FALSE(Shows(Booster::MagicWood, kAdShelfHint));
  EXPECT_TRUE(Interactable(Booster::MagicWood));
  EXPECT_EQ(Mode().Coin, 10);
}


// The buttons as a window reports the mouse and the fingers: events pushed on
// the platform's queue and read by the loop's own path.
class WindowFooterTest : public FooterTest {
 protected:
  // SDL needs its event subsystem running before anything is pushed on the queue. SDL counts these
  // starts, so TearDown gives back the one taken here.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // The window is half the canvas in both directions, which is where the halving in WindowPoint
  // comes from.
  static constexpr engine::WindowScale kScale{{540, 960}, {1080, 1920}};
  // Turns a canvas point into the window pixel that a mouse event would report. Screen y grows
  // upwards and window y downwards, so y is flipped before halving: screen (540, 1800) becomes
  // window (270, 60).
  static SDL_Point WindowPoint(engine::Vec2 canvas) {
    const engine::Vec2 screen = board::LevelSession::Screen(canvas);
    return {int(screen.x / 2), int((1920 - screen.y) / 2)};
  }
  static void Mouse(Uint32 type, engine::Vec2 canvas) {
    ASSERT_TRUE(test_window::PushMouseButton(type, WindowPoint(canvas))) << SDL_GetError();
  }
  // SDL gives finger positions as fractions of the window with y from the top, so they need no
  // WindowPoint. The id is fixed so that an up event ends the touch its down event began.
  static void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 2;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The queue is fed before each frame, so an event pushed by the test is seen by the very next
  // frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      test_window::FeedQueuedEvents(World().Service<engine::Input>(), kScale);
      session_->GetHarness().StepFrames(1);
    }
  }
  // Press and release are two frames apart, so the button meets them in separate frames as with a
  // real click.
  void Click(Booster b) {
    const engine::Vec2 at = board::LevelSession::CenterOf(ButtonOf(b));
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(2);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frames(2);
  }
};

// The window counterpart of the second-finger test: a mouse click is ignored while a touch is
// held, and the same click works after the touch ends.
TEST_F(WindowFooterTest, AClickOnTheMagnetUsesOneAndAClickWithAFingerDownDoesNothing) {
  Open(5);
  Finger(SDL_FINGERDOWN, 0.1f, 0.05f);  // a second finger near the top of the screen
  Frames(1);
  Click(Booster::Magnet);
  EXPECT_EQ(Mode().Magnet, 3);
  EXPECT_FALSE(Running("MagnetOBJ(Clone)"));
  Finger(SDL_FINGERUP, 0.1f, 0.05f);
  Frames(1);
  Click(Booster::Magnet);
  EXPECT_EQ(Mode().Magnet, 2);
  EXPECT_TRUE(Running("MagnetOBJ(Clone)"));
}

}  // namespace
}  // namespace play
