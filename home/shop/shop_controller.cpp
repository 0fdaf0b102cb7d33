/*
 * Turns a purchase into player state and on-screen numbers. A buy button's index reaches
 * HandleSuccessfullPurchase, which grants the pack through GrantPack, saves, then rewrites the
 * counters. The shop header and the home refresh are skipped where their objects are missing, so a
 * level can use it too.
 */
#include "home/shop/shop_controller.h"

#include <string>

#include "engine/analytics.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "home/shop/pack_catalogue.h"
#include "home/widgets/popups.h"
#include "home/shop/shop_panel.h"
#include "state/coin_label.h"
#include "state/game_mode.h"

namespace home {

void ShopController::RegisterOperations(engine::OperationTableOf<ShopController>& ops) {
  ops.Add("HandleSuccessfullPurchase", &ShopController::HandleSuccessfullPurchase);
}

ShopController* ShopController::Find(engine::World& world) {
  engine::Object* o = world.Find(kShopControllerName);
  return o ? o->GetComponent<ShopController>() : nullptr;
}

ShopController& CreateShopController(engine::World& world) {
  // A second call, such as when home is built again, returns the one that survived the scene load.
  if (ShopController* existing = ShopController::Find(world)) return *existing;
  return world.CreateObject(kShopControllerName).AddComponent<ShopController>();
}

void ShopController::OnCreate() { GetWorld().SurviveSceneLoads(GetObject()); }

void ShopController::OnFirstFrame() { engine::Analytics::Get().Event("ShopPanel", 1); }

void ShopController::HandleSuccessfullPurchase(int index) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (!IsPackEntry(index)) {
    engine::Log::Warning("shop: no pack " + std::to_string(index) + " in the catalogue; the button's index is wrong");
    return;
  }
  engine::World& world = GetWorld();
  engine::Object* shopObject = world.Find(kShopPanelName);
  ShopPanel* shop = shopObject ? shopObject->GetComponent<ShopPanel>() : nullptr;
  // The grant and the save come before the labels, which take the new amounts from the player
  // state.
  GrantPack(*mode, index, engine::WallClock::Now());
  mode->Saving();
  if (shop) {
    // A bundle also changes gems and hearts, so the whole header is redrawn; a coin pack needs
    // only the coin label.
    if (BundleSlot(index)) {
      shop->UpdateShopPanel();
    } else if (engine::Label* coins = shop->CoinText.get()) {
      coins->SetText(std::to_string(mode->Coin));
    }
  }
  // Every wallet label on screen, such as a loss panel's beneath the offer that sold the pack.
  state::ShowCoins(world);
  if (world.Find("MainPanel")) {
    HomeButtons(true);
    if (const auto& refresh = Links(world).RefreshCounters) refresh();
  }
}

}  // namespace home
