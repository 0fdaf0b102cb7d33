#include "home/shop/offer_panel.h"

#include <string>

#include "engine/clip_player.h"
#include "engine/object.h"
#include "engine/panel_root.h"
#include "home/shop/packages_controller.h"
#include "home/widgets/popups.h"
#include "home/shop/shop_controller.h"
#include "play/level_panels.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"

namespace home {

namespace {

constexpr float kCloseDelay = 0.5f;

}  // namespace

void OfferPanel::RegisterOperations(engine::OperationTableOf<OfferPanel>& ops) {
  ops.Add("TakeGift", &OfferPanel::TakeGift);
  ops.Add("ClosePanel", &OfferPanel::ClosePanel);
  ops.Add("GameOverPackClose", &OfferPanel::GameOverPackClose);
  ops.Add("SetTitle", &OfferPanel::SetTitle);
  ops.Add("SetLeaveToDecor", &OfferPanel::SetLeaveToDecor);
}

void OfferPanel::SetTitle(std::string title) { SetLabel(Title, title); }

void OfferPanel::Close() { engine::PanelRoot::On(GetObject()).Close(); }

void OfferPanel::TakeGift(int index) {
  engine::World& world = GetWorld();
  // Off even when the tap came another way than this popup's own buttons.
  engine::PanelRoot::On(GetObject()).Lock();
  if (ShopController* shop = ShopController::Find(world)) shop->HandleSuccessfullPurchase(index);
  const state::GameMode* mode = state::GameMode::Instance.get();
  // In a level the panel beneath waits for it; at home the grant shows a moment first.
  if (mode && mode->isInTripleSc) Close();
  else world.Destroy(GetObject(), kCloseDelay);
}

void OfferPanel::ClosePanel() {
  PlayClick();
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::World& world = GetWorld();
  if (mode && mode->isInTripleSc) {
    Close();
    return;
  }
  if (!LeaveToDecor) {
    Close();
    HomeButtons(true);
    if (PackagesController* offers = PackagesController::Instance.get()) offers->CheckForPackages();
    return;
  }
  // The gem offer of the room upgrade panel: on to the level-start panel.
  engine::Object* upgrade = world.Find("UpgradePanel");
  PlayClick();
  if (engine::Object* start = OpenPopup(world, NextLevelPanel, kDecorMainCanvas))
    if (engine::Label* title = StartPanelTitle(*start))
      title->SetText("مرحله " + std::to_string((mode ? mode->Level : 0) + 1));
  if (upgrade) upgrade->SetActive(false);
  world.Destroy(GetObject(), kCloseDelay);
}

void OfferPanel::GameOverPackClose() {
  engine::PanelRoot::On(GetObject()).Lock();
  PlayClick();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (!mode->isInfinteHeart && mode->HeartCount > 0) mode->HeartCount -= 1;
  mode->isQuit = false;  // the heart is taken here, not again at the next start
  engine::World& world = GetWorld();
  if (LeaveToDecor) {
    Close();
    PlayClick();
    play::ReleaseLevel();
    mode->Saving();
    if (state::SceneController* scenes = state::SceneController::Find()) scenes->ToDecoreScene(false, false);
    return;
  }
  mode->Saving();
  // The loss panel this offer was opened over goes with it.
  engine::PanelRoot::On(GetObject()).CloseWithOpener();
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlaySound(state::AudioNames::sound_game_lose);
  engine::Object* panel = OpenPopup(world, GameOverPanel, kTripleCanvas);
  if (!panel || panel->ChildCount() == 0) return;
  engine::Object* menu = panel->Child(0);
  menu->SetActive(true);
  if (auto* clips = menu->GetComponent<engine::ClipPlayer>()) clips->Play();
}

}  // namespace home
