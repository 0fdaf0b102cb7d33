// The coin purchase panel in a level, pressed through the touch path.
#include "play/buy_extra_option.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/level_session.h"
#include "engine/art.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/canvas.h"
#include "play/magic_wood_option.h"
#include "tests/state/saved_file.h"

namespace play {
namespace {

// Runs the purchase panel inside level 5. Open starts a new session, Buy makes the opener show the
// panel, and Press taps a button of the panel's menu at its place on screen, so the tests reach
// the purchase code as touches do.
class BuyExtraOptionTest : public ::testing::Test {
 protected:
  void Open(int coins) {
    engine::Log::SetQuiet(true);
    session_.reset();  // one world at a time
    engine::Prefs::Reload();  // no stored copy of the last session's save
    session_ = std::make_unique<board::LevelSession>(board::LevelSessionOptions{.level = 5, .coins = coins});
    opener_ = &CreateBuyOpener(World(), *World().Find("MainCanvasTriple"));
  }
  engine::World& World() { return session_->GetWorld(); }
  state::GameMode& Mode() { return session_->Mode(); }
  // The caller's text and the extra flag are passed on unchanged. The tests pick a text that
  // differs from what they expect the panel to show.
  void Buy(int index, bool extra, const char* shownByCaller = "0") {
    opener_->buyExtraOption(engine::Sprite::OfLasting(engine::Art::Get("magnet")), shownByCaller, index, 2.38f, 3.22f,
                            extra, "MainCanvasTriple");
    session_->GetHarness().StepSeconds(0.4);  // the menu pops in
  }
  engine::Object* Panel() { return World().Find("BuyPanel(Clone)"); }
  // The path starts at the menu, the panel's first child, and a slash steps into a child. A
  // missing button fails the test, but the assertion returns only from this helper, so the
  // caller's next lines still run.
  void Press(const char* path) {
    engine::Object* menu = Panel() ? Panel()->Child(0) : nullptr;
    engine::Object* button = menu ? menu->FindChild(path) : nullptr;
    ASSERT_NE(button, nullptr) << path;
    session_->Tap(board::LevelSession::CenterOf(*button));
  }
  [[nodiscard]] std::string Price() {
    return Panel()->Child(0)->FindChild("continueBTN")->Child(0)->GetComponent<engine::Label>()->Text();
  }

  std::unique_ptr<board::LevelSession> session_;
  // Not owned here. Open sets it again each time, because the opener is created in the session's
  // world and that world is replaced.
  BuyExtraOption* opener_ = nullptr;
};

TEST_F(BuyExtraOptionTest, ABoosterPanelPausesTheLevelAndClosingItLetsGo) {
  Open(100);
  Buy(1, false);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Mode().isGamePaused && Mode().isComboPaused && Mode().isTouchDisable);
  // Buy passed \"0\" as the caller's text, so the 100 shown can only come from the session's
  // coins.
  EXPECT_EQ(Panel()->Child(0)->FindChild("Coins/CoinText")->GetComponent<engine::Label>()->Text(), "100");
  Press("CloseBTN");
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(Mode().isGamePaused || Mode().isComboPaused || Mode().isTouchDisable);
  EXPECT_EQ(Mode().Coin, 100);
}

// Buys each of the seven goods twice, once with exactly its price and once one coin short. The
// wand is tried with 40 coins, which leaves 0 and a count of 1, then with 39, which leaves both
// coins and count alone.
TEST_F(BuyExtraOptionTest, APurchaseChargesItsPriceAndSetsTheCountToOne) {
  // By purchase index: magic wand, magnet, shuffle, freeze, extra magnet, extra time, extra star.
  const int prices[7] = {40, 50, 80, 60, 80, 80, 80};
  const char* const fields[7] = {"MagicWood", "Magnet", "Shuffle", "Freeze", "ExtraMagnetC", "ExtraTimeC", "ExtraStarC"};
  for (int index = 0; index < 7; ++index) {
    for (const bool enough : {true, false}) {
      const int coins = prices[index] - (enough ? 0 : 1);
      SCOPED_TRACE(std::string(fields[index]) + " with " + std::to_string(coins) + " coins");
      Open(coins);
      // Starting from 3 tells the outcomes apart: a purchase that sets the count gives 1, one that
      // adds to it would give 4, and a refused one leaves 3.
      Mode().Magnet = Mode().MagicWood = Mode().Shuffle = Mode().Freeze = 3;
      Mode().ExtraMagnetC = Mode().ExtraTimeC = Mode().ExtraStarC = 3;
      // Puts the starting coins and counts in the stored record, so the refused purchase has a
      // known record to be compared with.
      Mode().Saving();
      // Indexes 4 to 6 are the extras. The text \"100\" matches none of the prices, so a panel
      // that showed it as the price would fail the next check.
      Buy(index, index >= 4, "100");
      EXPECT_EQ(Price(), std::to_string(prices[index])) << "the price shown is the price charged";
      Press("continueBTN");
      const int counts[7] = {Mode().MagicWood,    Mode().Magnet,     Mode().Shuffle,   Mode().Freeze,
                             Mode().ExtraMagnetC, Mode().ExtraTimeC, Mode().ExtraStarC};
      const nlohmann::json saved = state_test::SavedRecord();
      if (enough) {
        EXPECT_EQ(Mode().Coin, 0);
        EXPECT_EQ(counts[index], 1) << "not the old count plus one";
        EXPECT_EQ(saved["Coin"], 0);
        EXPECT_EQ(saved[fields[index]], 1);
      } else {
        EXPECT_EQ(Mode().Coin, coins) << "nothing is charged";
        EXPECT_EQ(counts[index], 3);
        EXPECT_EQ(saved["Coin"], coins);
        ASSERT_NE(Panel(), nullptr);
        // A refused purchase keeps the panel open and swaps its two pages; the back button swaps
        // them again.
        EXPECT_TRUE(Panel()->Child(0)->FindChild("ShopPanel")->ActiveSelf());
        EXPECT_FALSE(Panel()->Child(0)->FindChild("ByPanel")->ActiveSelf());
        Press("ShopPanel/BackBTN");
        EXPECT_TRUE(Panel()->Child(0)->FindChild("ByPanel")->ActiveSelf());
        EXPECT_FALSE(Panel()->Child(0)->FindChild("ShopPanel")->ActiveSelf());
      }
    }
  }
}

TEST_F(BuyExtraOptionTest, TheShopFromALevelCostsAHeartOnlyFromABoosterPanel) {
  struct Case {
    bool extra;
    bool unlimited;
    int hearts;
    int after;
  };
  // A booster's panel takes one heart, 3 to 2, but never goes below 0 and takes none while hearts
  // are unlimited. An extra's panel leaves the 3 as they are.
  const Case cases[] = {{false, false, 3, 2}, {false, false, 0, 0}, {false, true, 5, 5}, {true, false, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.extra) + std::to_string(c.unlimited) + std::to_string(c.hearts));
    // With no coins the continue button leads to the shop page, where the shop button is.
    Open(0);
    Mode().HeartCount = c.hearts;
    Mode().isInfinteHeart = c.unlimited;
    // Any value but -1 would do, since leaving for the shop has to put it back to -1.
    MagicWoodOption::GlobalReferenceID = 4;
    // An extra is offered by the retry panel, which holds the level.
    Mode().isGamePaused = Mode().isComboPaused = Mode().isTouchDisable = c.extra;
    Buy(c.extra ? 4 : 2, c.extra);
    Press("continueBTN");
    Press("ShopPanel/ShopBTN");
    EXPECT_EQ(Mode().HeartCount, c.after);
    EXPECT_EQ(MagicWoodOption::GlobalReferenceID, -1);
    EXPECT_FALSE(Mode().isGamePaused);
    EXPECT_FALSE(Mode().isComboPaused);
    EXPECT_FALSE(Mode().isTouchDisable);
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

// The level-start panel as the purchase panel knows it: its title at child path 0/0/0.
engine::Template StartPanel() {
  // Only the nesting and the label matter: the last test step reads the title through three first
  // children. Copies are named \"StartPanel(Clone)\", the name StartPanels counts.
  return {"StartPanel", [](engine::Object& root) {
            engine::World& w = root.GetWorld();
            engine::Object& card = w.CreateObject("Card", &root);
            engine::Object& head = w.CreateObject("Head", &card);
            w.CreateObject("Title", &head).AddComponent<engine::Label>();
          }};
}

// At home: the start panel offers an extra, hides itself and opens the purchase panel.
class HomeBuyTest : public ::testing::Test {
 protected:
  // Builds the home canvas by hand, as no level is loaded. The template and the hidden copy must
  // be in place before the purchase panel opens, because its buttons act on them.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    session_ = std::make_unique<board::LevelSession>(board::LevelSessionOptions{.level = 11, .coins = 100, .loadLevel = false});
    engine::World& w = session_->GetWorld();
    canvas_ = &w.CreateObject(kHomeCanvas);
    canvas_->AddComponent<engine::Canvas>();
    opener_ = &CreateBuyOpener(w, *canvas_);
    opener_->NextLevelPanel = StartPanel();
    engine::Object& start = w.Instantiate(StartPanel(), canvas_);
    start.SetActive(false);  // hidden by the extra's button
    opener_->buyExtraOption(engine::Sprite::OfLasting(engine::Art::Get("clock")), "100", 5, 3, 3, true, kHomeCanvas);
    session_->GetHarness().StepSeconds(0.4);
  }
  engine::Object* Panel() { return session_->GetWorld().Find("BuyPanel(Clone)"); }
  void Press(const char* path) { session_->Tap(board::LevelSession::CenterOf(*Panel()->Child(0)->FindChild(path))); }
  [[nodiscard]] int StartPanels() {
    int n = 0;
    // A destroyed panel may still be listed among the children, so it is left out of the count.
    for (engine::Object* c : canvas_->Children()) n += c->Name() == "StartPanel(Clone)" && !c->IsDestroyed() ? 1 : 0;
    return n;
  }

  std::unique_ptr<board::LevelSession> session_;
  engine::Object* canvas_ = nullptr;
  BuyExtraOption* opener_ = nullptr;
};

TEST_F(HomeBuyTest, BuyingAnExtraBringsTheStartPanelBackWithTheLevelNumber) {
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(session_->Mode().isGamePaused) << "an extra's panel does not pause";
  Press("continueBTN");
  session_->GetHarness().StepFrames(1);
  // Extra time, index 5, costs 80 of the 100 coins.
  EXPECT_EQ(session_->Mode().Coin, 20);
  EXPECT_EQ(session_->Mode().ExtraTimeC, 1);
  EXPECT_EQ(Panel(), nullptr);
  // Exactly one: the hidden copy from SetUp must not remain beside a second one.
  ASSERT_EQ(StartPanels(), 1);
  engine::Object* start = canvas_->LastChild();
  EXPECT_TRUE(start->ActiveSelf());
  // The session was opened with level 11 and the title reads 12, so the number shown is one higher
  // than the level option.
  EXPECT_EQ(start->Child(0)->Child(0)->Child(0)->GetComponent<engine::Label>()->Text(), "مرحله 12");
}

TEST_F(HomeBuyTest, TheShopFromHomeTakesTheHiddenStartPanelAlong) {
  // The coins go after the panel has opened with 100, so the button has to check the balance at
  // the moment it is pressed.
  session_->Mode().Coin = 0;
  const int hearts = session_->Mode().HeartCount;
  Press("continueBTN");
  Press("ShopPanel/ShopBTN");
  session_->GetHarness().StepFrames(1);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(StartPanels(), 0);
  EXPECT_EQ(session_->Mode().HeartCount, hearts);
}

}  // namespace
}  // namespace play
