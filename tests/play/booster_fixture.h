#pragma once
// A level of the catalogue on the test clock with its header and booster
// bar, pressed and dragged through the same input path as a player's
// finger, with a board the test may lay out itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "play/booster_kit.h"
#include "play/footer_layout.h"
#include "play/footer_ui_triple.h"
#include "play/header_ui_triple.h"
#include "play/magic_wood_option.h"
#include "play/loss_panels.h"

namespace play::testing {

struct Owned {
  int wand = 3, magnet = 3, shuffle = 3, freeze = 3;
  int coins = 0;
  bool tutorialsSeen = true;  // the first-use flags
  int reference = -1;         // MagicWoodOption.GlobalReferenceID at the start
};

class BoosterFixture : public ::testing::Test {
 protected:
  void Open(int level, const Owned& owned = {}) {
    engine::Log::SetQuiet(true);
    session_.reset();  // one world at a time
    // The stored settings are held in memory: without this the new session
    // would read the last one's stored copy of the save as its own.
    engine::Prefs::Reload();
    session_ = std::make_unique<board::LevelSession>(board::LevelSessionOptions{
        .level = level, .seed = 3, .coins = owned.coins, .loadLevel = false, .extendScene = AddHeaderAndFooter});
    state::GameMode& mode = Mode();
    mode.MagicWood = owned.wand;
    mode.Magnet = owned.magnet;
    mode.Shuffle = owned.shuffle;
    mode.Freeze = owned.freeze;
    mode.isFirstMagicWood = mode.isFirstMagnet = mode.isFirstShuffle = mode.isFirstFreeze = owned.tutorialsSeen;
    mode.LosingPanel = MakeLosingPanel();
    mode.GameOverPanel = MakeGameOverPanel();
    MagicWoodOption::GlobalReferenceID = owned.reference;
    ASSERT_TRUE(session_->LoadLevel());
  }
  engine::World& World() { return session_->GetWorld(); }
  state::GameMode& Mode() { return session_->Mode(); }
  FooterUITriple& Bar() { return *FooterUITriple::Instance; }
  HeaderUITriple& Header() { return *HeaderUITriple::Instance; }
  engine::Object& ButtonOf(Booster b) { return *Bar().Buttons[size_t(b)]; }
  [[nodiscard]] bool Interactable(Booster b) { return ButtonOf(b).GetComponent<engine::Button>()->interactable; }
  [[nodiscard]] bool Shows(Booster b, size_t child) { return ChildShown(&ButtonOf(b), child); }
  // Taps the button where it is on screen.
  void Press(Booster b) { session_->Tap(board::LevelSession::CenterOf(ButtonOf(b))); }
  void Tap(engine::Object& o) { session_->Tap(board::LevelSession::CenterOf(o)); }
  void Step(double seconds) { session_->GetHarness().StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& done, int frames = 1200) {
    return session_->GetHarness().StepUntil(done, frames);
  }
  [[nodiscard]] bool Running(const char* name) { return World().Find(name) != nullptr; }

  // Shelves in lookup order take the given lists (the rest and every
  // basket are emptied, unless baskets are given); drawn without tests.
  void SetBoard(const std::vector<std::vector<int>>& shelves, const std::vector<std::vector<int>>& baskets = {}) {
    std::vector<board::Shelf*> all = session_->Shelves();
    for (size_t i = 0; i < all.size(); ++i) {
      all[i]->SetItemList(i < shelves.size() ? shelves[i] : std::vector<int>{});
      all[i]->HandleItemChange(false);
    }
    std::vector<board::Basket*> b = session_->Baskets();
    for (size_t i = 0; i < b.size(); ++i) {
      b[i]->SetItemList(i < baskets.size() ? baskets[i] : std::vector<int>{});
      b[i]->HandleItemChange();
    }
    session_->Settle();
  }
  [[nodiscard]] std::vector<int> Items(size_t shelf) { return session_->Shelves().at(shelf)->AllItemsID(); }
  [[nodiscard]] int Done() {
    const std::string p = Header().ProgressTXT->Text();
    return std::stoi(p.substr(0, p.find('/')));
  }

  std::unique_ptr<board::LevelSession> session_;
};

}  // namespace play::testing
