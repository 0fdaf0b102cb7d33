/*
 * Checks how the player state drives a level's booster buttons and opens the two loss panels. The
 * fixture builds a small canvas by hand, with buttons whose children have a fixed order and
 * templates for the panels, since the operations find these parts by name, tag and child position.
 * Each button's look is packed into a short string, so a table row can compare badges, lock, grey
 * icon and press state at once. The later tests go through the freeze, the time-out and the full
 * board, which also set the pause and touch flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "shell_env.h"

namespace state_test {
namespace {

// A loss panel as the player state opens it: a backdrop whose child 0 is the
// hidden menu; the time-out panel's gold label at child path 0, 7, 1, 0.
engine::Template LossPanel(const char* name, const char* tag) {
  // The lambda builds a new tree for each instance and keeps the tag as a bare pointer, so the tag
  // must outlive the template; the string literals passed here do.
  return {name, [tag](engine::Object& root) {
            engine::World& w = root.GetWorld();
            root.SetTag(tag);
            // Fully transparent at first, which gives the fade to alpha 1 something to do.
            root.AddComponent<engine::Image>().color = {0, 0, 0, 0};
            engine::Object& menu = w.CreateObject("Menu", &root);
            // Seven fillers take places 0 to 6, so the gold row lands at 7. In the same way its
            // icon pushes the amount to place 1.
            for (int i = 0; i < 7; ++i) w.CreateObject("Part", &menu);
            engine::Object& gold = w.CreateObject("GoldRow", &menu);
            w.CreateObject("Icon", &gold);
            w.CreateObject("GoldTXT", &w.CreateObject("Amount", &gold)).AddComponent<engine::Label>();
            // Starts hidden, so the test can see that opening the panel switches the menu on.
            menu.SetActive(false);
          }};
}

// The level's booster bar as the operations see it: four tagged buttons
// (icon, buy badge, count badge with its label, lock) and the pause button.
class BoosterButtonsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mode_ = &MakeGameMode();
    audio_ = &state::CreateAudioController(World());
    mode_->LosingPanel = LossPanel("LosingPanel", "Untagged");
    mode_->GameOverPanel = LossPanel("GameOverPanel", "GameOverPanel");
    canvas_ = &World().CreateObject("MainCanvasTriple");
    for (const char* name : {"MagicBTN", "MagnetBTN", "ShuffleBTN", "FrizzBTN"}) {
      engine::Object& b = World().CreateObject(name, canvas_);
      b.SetTag("OptionBTN");
      b.AddComponent<engine::Button>();
      // The order of creation is the order of children: 0 icon, 1 buy badge, 2 count, 3 lock. Look
      // and Count read them by these positions.
      World().CreateObject("Icon", &b).AddComponent<engine::Image>();
      World().CreateObject("Buy", &b);
      World().CreateObject("Text", &World().CreateObject("Count", &b)).AddComponent<engine::Label>();
      World().CreateObject("Lock", &b).SetActive(false);
    }
    // Has no booster tag, so it follows the switch by another route than the four above.
    World().CreateObject("PauseBTN", canvas_).AddComponent<engine::Button>();
  }
  // Dereferences the result at once, so the name must belong to an object in the world.
  [[nodiscard]] engine::Object& Btn(const char* name) { return *World().Find(name); }
  // "L" lock, "C" count badge, "B" buy badge shown; "i" interactable; "g" grey icon.
  [[nodiscard]] std::string Look(const char* name) {
    engine::Object& b = Btn(name);
    std::string s;
    // The letters are added in this fixed order, so the expected strings must keep it: "Ci", never
    // "iC".
    if (b.Child(3)->ActiveSelf()) s += 'L';
    if (b.Child(2)->ActiveSelf()) s += 'C';
    if (b.Child(1)->ActiveSelf()) s += 'B';
    if (b.GetComponent<engine::Button>()->interactable) s += 'i';
    if (b.Child(0)->GetComponent<engine::Image>()->material) s += 'g';
    return s;
  }
  [[nodiscard]] std::string Count(const char* name) {
    return Btn(name).Child(2)->Child(0)->GetComponent<engine::Label>()->Text();
  }
  [[nodiscard]] int Panels(const std::string& name) {
    int n = 0;
    for (engine::Object* c : canvas_->Children())
      if (c->Name() == name + "(Clone)" && !c->IsDestroyed()) ++n;
    return n;
  }

  state::GameMode* mode_ = nullptr;
  state::AudioController* audio_ = nullptr;
  engine::Object* canvas_ = nullptr;
};

struct LevelCase {
  // The player's level and the magnets owned; the other three counts keep the defaults of a new
  // player.
  int level;
  int magnets;
  bool enable;
  std::string magic, magnet, shuffle, freeze;
};

TEST_F(BoosterButtonsTest, BadgesFollowTheLevelAndTheCountOwned) {
  // Switching off hides the badges of an open booster and greys its icon, while a locked one reads
  // "L" both ways. With 0 magnets at level 3 the magnet shows "Bi"; with 4 at level 5 it shows
  // "Ci".
  const LevelCase cases[] = {
      // Level 5: magnet and shuffle are open, the wand and the freeze locked either way.
      {5, 4, true, "L", "Ci", "Ci", "L"},
      {5, 4, false, "L", "g", "g", "L"},
      // None owned: the buy badge, and the button can still be pressed (to buy).
      {3, 0, true, "L", "Bi", "L", "L"},
      {9, 2, true, "Ci", "Ci", "Ci", "Ci"},
      {9, 2, false, "g", "g", "g", "g"},
      {1, 2, true, "L", "L", "L", "L"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.enable ? " on" : " off"));
    mode_->Level = c.level;
    mode_->Magnet = c.magnets;
    mode_->DisableButtonsWithTag("OptionBTN", true);  // from a known look
    mode_->DisableButtonsWithTag("OptionBTN", c.enable);
    EXPECT_EQ(Look("MagicBTN"), c.magic);
    EXPECT_EQ(Look("MagnetBTN"), c.magnet);
    EXPECT_EQ(Look("ShuffleBTN"), c.shuffle);
    EXPECT_EQ(Look("FrizzBTN"), c.freeze);
    // The pause button follows the switch alone: at level 1 it is on although all four boosters
    // are locked.
    EXPECT_EQ(World().Find("PauseBTN")->GetComponent<engine::Button>()->interactable, c.enable);
  }
}

TEST_F(BoosterButtonsTest, TheCountLabelShowsTheCountAndANegativeCountLeavesTheBadges) {
  mode_->Level = 9;
  mode_->CheckButtons(Btn("MagnetBTN"), 2, 7);
  EXPECT_EQ(Count("MagnetBTN"), "7");
  EXPECT_EQ(Look("MagnetBTN"), "Ci");
  // The label takes the -1, but neither badge is touched, so the count badge of the call before
  // stays.
  mode_->CheckButtons(Btn("MagnetBTN"), 2, -1);
  EXPECT_EQ(Count("MagnetBTN"), "-1");
  EXPECT_EQ(Look("MagnetBTN"), "Ci");
}

TEST_F(BoosterButtonsTest, SwitchingOnWhileTheFreezeRunsKeepsTheLevelPausedAndTheFreezeButtonGrey) {
  mode_->Level = 9;
  // A running freeze is recognised by this overlay under its clone name; no freeze has to be
  // started.
  World().CreateObject("FrozenIMG(Clone)", canvas_);
  // Lowered first, so the pause found afterwards must come from switching the buttons on.
  mode_->isGamePaused = false;
  mode_->DisableButtonsWithTag("OptionBTN", true);
  EXPECT_TRUE(mode_->isGamePaused);
  EXPECT_EQ(Look("FrizzBTN"), "g");
  EXPECT_EQ(Look("MagnetBTN"), "Ci");
}

TEST_F(BoosterButtonsTest, TimeOutPausesTheLevelAndOpensOnePanelWithTheGold) {
  mode_->Level = 9;
  mode_->GameOver("12");
  EXPECT_TRUE(mode_->isGamePaused);
  EXPECT_TRUE(mode_->isComboPaused);
  EXPECT_TRUE(mode_->isTouchDisable);
  EXPECT_EQ(Look("MagnetBTN"), "g");
  ASSERT_EQ(Panels("LosingPanel"), 1);
  // The panel was added to the canvas last, after the buttons, so it is the last child.
  engine::Object* panel = canvas_->LastChild();
  EXPECT_EQ(panel->Child(0)->Child(7)->Child(1)->Child(0)->GetComponent<engine::Label>()->Text(), "12");
  EXPECT_EQ(mode_->GameOverMenu.get(), panel->Child(0));
  EXPECT_TRUE(panel->Child(0)->ActiveSelf());
  // Enough time for the fade to end.
  H().StepSeconds(0.2);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color.a, 1.0f) << "backdrop fades to black";
  EXPECT_EQ(Played(), std::vector<std::string>{"pause_touch"});

  // A different gold value and no closing in between: the panel already open has to be noticed.
  mode_->GameOver("30");
  H().StepFrames(1);
  EXPECT_EQ(Panels("LosingPanel"), 1) << "a second time-out report does not stack a second panel";
}

TEST_F(BoosterButtonsTest, TheBoardFullPanelOpensOnceAndSilently) {
  mode_->NoEmptyGameOver();
  // Both calls come within one frame, so the second must see a panel that has not lived through a
  // frame yet.
  mode_->NoEmptyGameOver();
  H().StepFrames(1);
  EXPECT_EQ(Panels("GameOverPanel"), 1);
  EXPECT_TRUE(canvas_->LastChild()->CompareTag("GameOverPanel"));
  EXPECT_TRUE(mode_->isTouchDisable);
  // The time-out above plays pause_touch; this way of losing plays nothing.
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(mode_->Call("NoEmptyGameOver"), engine::CallResult::Done) << "the board calls it by name";
}

}  // namespace
}  // namespace state_test
