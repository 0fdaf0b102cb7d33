/*
 * Copies the saved coin and gem counts into the labels whenever the tab shows, and leaves the
 * heart display to HeartCounter, which a repeating timer ticks.
 */
#include "home/rooms/catalog_panel.h"

#include <string>

#include "home/widgets/popups.h"
#include "state/game_mode.h"

namespace home {

engine::Handle<CatalogPanel> CatalogPanel::Instance;

void CatalogPanel::OnCreate() {
  if (!Instance) Instance = this;
}

void CatalogPanel::OnShow() {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    SetLabel(CoinText, std::to_string(mode->Coin));
    SetLabel(GemText, std::to_string(mode->Gem));
  }
  Hearts.Show();
  if (engine::Object* cards = ScrollPanel.get())
    for (engine::Object* card : cards->Children()) card->SetActive(true);
}

void CatalogPanel::OnHide() {
  // Switching the cards off here is what lets OnShow switch them on again, so that each card
  // rereads its progress.
  if (engine::Object* cards = ScrollPanel.get())
    for (engine::Object* card : cards->Children()) card->SetActive(false);
}

void CatalogPanel::OnFirstFrame() { InvokeRepeating("TimerHeart", 0, 0.1f); }

void CatalogPanel::TimerHeart() { Hearts.Tick(); }

void CatalogPanel::RegisterOperations(engine::OperationTableOf<CatalogPanel>& ops) {
  ops.Add("TimerHeart", &CatalogPanel::TimerHeart);
}

}  // namespace home
