/*
 * Handles the buttons of three small home popups: two open or leave a store page, the third edits
 * the saved player state. Both store popups close through CloseHomePopup, which works on the
 * canvas and not on a popup it is given. The Cheat2 methods share one order: change the GameMode
 * singleton, save it, then show the new value; without a GameMode they do nothing.
 */
#include "home/shop/small_popups.h"

#include <string>

#include "home/widgets/popups.h"
#include "home/shop/store_pages.h"
#include "state/game_mode.h"
#include "state/heart_regen.h"

namespace home {

namespace {
constexpr int kTestGems = 5;
constexpr int kTestCoins = 50;

}  // namespace

// The popup to close must be the last child of the decor canvas when this runs, since that child
// is destroyed whatever it is.
void CloseHomePopup(engine::World& world) {
  PlayClick();
  DestroyLastChildren(world, kDecorMainCanvas);
  HomeButtons(true);
}

void Advertisement::RegisterOperations(engine::OperationTableOf<Advertisement>& ops) {
  ops.Add("Open", &Advertisement::Open);
  ops.Add("Close", &Advertisement::Close);
}
void Advertisement::Open() { OpenStorePage(StorePage::OtherGame); }
void Advertisement::Close() { CloseHomePopup(GetWorld()); }

void RateUs::RegisterOperations(engine::OperationTableOf<RateUs>& ops) {
  ops.Add("Rate", &RateUs::Rate);
  ops.Add("Close", &RateUs::Close);
}
// Rated, the popup has done its work: it closes with the page opened.
void RateUs::Rate() {
  OpenStorePage(StorePage::ThisGame);
  Close();
}
void RateUs::Close() { CloseHomePopup(GetWorld()); }

void Cheat2::RegisterOperations(engine::OperationTableOf<Cheat2>& ops) {
  ops.Add("AddGem", &Cheat2::AddGem);
  ops.Add("AddHeart", &Cheat2::AddHeart);
  ops.Add("AddCoin", &Cheat2::AddCoin);
}

void Cheat2::AddGem() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->Gem += kTestGems;
  mode->Saving();
  SetLabel(GemText, std::to_string(mode->Gem));
}

void Cheat2::AddHeart() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Sets the count to the maximum instead of adding, so a second press leaves the same count.
  mode->HeartCount = state::kMaxHearts;
  mode->Saving();
  SetLabel(HeartCount, std::to_string(state::kMaxHearts));
  SetLabel(HeartText, kFullWord);
}

void Cheat2::AddCoin() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->Coin += kTestCoins;
  mode->Saving();
  SetLabel(CoinText, std::to_string(mode->Coin));
}

}  // namespace home
