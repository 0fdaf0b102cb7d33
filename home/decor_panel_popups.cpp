// Popups of the home screen: the once-only rate prompt and the open and
// close pair that offers, the wheel and the invitation use.
#include "engine/object_tweens.h"
#include "engine/panel_root.h"
#include "home/decor_panel.h"
#include "home/widgets/home_sound.h"
#include "state/game_mode.h"

namespace home {

namespace {
constexpr float kBackdropFade = 0.1f;
constexpr int kRateFromLevel = 7;
}  // namespace

engine::Object* DecorPanel::OpenPopup(const engine::Template& popup) {
  engine::Object* canvas = GetObject().Parent();
  if (!canvas || !popup.build) return nullptr;
  EnableDisableBTNS(false);
  engine::Object& copy = GetWorld().Instantiate(popup, canvas);
  (void)engine::PanelRoot::On(copy);
  LiftPopup(copy);
  if (auto* backdrop = copy.GetComponent<engine::Graphic>()) {
    backdrop->color = {0, 0, 0, 0};
    engine::ColorTo(*backdrop, {0, 0, 0, 1}, kBackdropFade);
  }
  return &copy;
}

void DecorPanel::ClosePopup(engine::Object& popup) {
  if (engine::PanelRoot* root = engine::PanelRoot::Of(popup)) root->Close();
  else if (!popup.IsDestroyed()) popup.GetWorld().Destroy(popup);
  // The popup is gone only at the end of this frame: its own buttons are
  // switched on with the rest, which is harmless.
  EnableDisableBTNS(true);
}

void DecorPanel::CheckForRate() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || mode->Level < kRateFromLevel || mode->isRated) return;
  // Without a rate popup in the scene the prompt waits for one.
  if (!RatePanel.build) return;
  PlayButtonSound();
  OpenPopup(RatePanel);
  mode->isRated = true;
  mode->Saving();
}

}  // namespace home
