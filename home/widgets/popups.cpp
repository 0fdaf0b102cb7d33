#include "home/widgets/popups.h"

#include <algorithm>
#include <vector>

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/panel_root.h"
#include "state/audio_controller.h"
#include "state/decor_panel_shared.h"

namespace home {

namespace {
constexpr float kBackdropFade = 0.1f;
}  // namespace

HomeLinks& Links(engine::World& world) { return world.Service<HomeLinks>(); }

void SetButtonsInteractable(engine::World& world, bool on, std::string_view spareTag) {
  for (engine::Button* button : world.FindAll<engine::Button>()) {
    if (!spareTag.empty() && button->GetObject().CompareTag(spareTag)) continue;
    button->interactable = on;
  }
}

void HomeButtons(bool on) {
  if (engine::World* world = engine::World::Current()) state::EnableDisableBTNS(*world, on);
}

engine::Object* FindCanvas(engine::World& world, const char* name) { return world.Find(name); }

void FadeInBackdrop(engine::Object& popup) {
  engine::Graphic* backdrop = popup.GetComponent<engine::Graphic>();
  if (!backdrop && popup.ChildCount() > 0) backdrop = popup.Child(0)->GetComponent<engine::Graphic>();
  if (backdrop) engine::ColorTo(*backdrop, {0, 0, 0, 1}, kBackdropFade);
}

engine::Object* OpenPopup(engine::World& world, const engine::Template& popup, const char* canvas) {
  engine::Object* parent = FindCanvas(world, canvas);
  if (!parent || !popup.build) return nullptr;
  engine::Object& made = world.Instantiate(popup, parent);
  (void)engine::PanelRoot::On(made);
  FadeInBackdrop(made);
  return &made;
}

void ClosePopupOf(engine::Object& inside) {
  if (engine::PanelRoot* popup = engine::PanelRoot::Of(inside)) {
    popup->Close();
    return;
  }
  engine::Log::Warning("'" + inside.Name() + "' belongs to no popup: closed as its own root");
  if (!inside.IsDestroyed()) inside.GetWorld().Destroy(inside);
}


engine::Label* StartPanelTitle(engine::Object& panel) {
  engine::Object* at = &panel;
  for (int depth = 0; depth < 3 && at; ++depth) at = at->ChildCount() > 0 ? at->Child(0) : nullptr;
  if (engine::Label* label = at ? at->GetComponent<engine::Label>() : nullptr) return label;
  engine::Object* named = panel.FindChild("Card/Head/Title");
  return named ? named->GetComponent<engine::Label>() : nullptr;
}

void PlayClick() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlayButtonSound(state::AudioNames::pause_touch);
}

}  // namespace home
