/*
 * Keeps the shop header in step with the player state: a full refresh on each show, and a
 * repeating heart tick from the first frame.
 */
#include "home/shop/shop_panel.h"

#include <string>

#include "state/game_mode.h"

namespace home {

void ShopPanel::RegisterOperations(engine::OperationTableOf<ShopPanel>& ops) {
  ops.Add("TimerHeart", &ShopPanel::TimerHeart);
  ops.Add("UpdateShopPanel", &ShopPanel::UpdateShopPanel);
}

void ShopPanel::OnFirstFrame() { InvokeRepeating("TimerHeart", 0, kHeartTick); }

void ShopPanel::UpdateShopPanel() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (engine::Label* l = CoinText.get()) l->SetText(std::to_string(mode->Coin));
  if (engine::Label* l = GemText.get()) l->SetText(std::to_string(mode->Gem));
  hearts.Show();
}

void ShopPanel::ShowPacks(PackRow row) {
  engine::ScrollList* list = Packs.get();
  if (!list) return;
  // A scroll still running is stopped first, so that it doesn't move the list on from the chosen
  // end.
  list->StopMovement();
  list->SetNormalizedPosition({0, row == PackRow::Coins ? 1.0f : 0.0f});
}

void ShopPanel::TimerHeart() {
  hearts.Tick();
}

}  // namespace home
