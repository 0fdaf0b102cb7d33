/*
 * Opens and closes popups as children of a named canvas and switches buttons between usable and
 * not. Opening instantiates a template under the canvas and fades its backdrop in; closing takes
 * children from the end of the same canvas, so it relies on the popups being the last ones there.
 * The switches write `interactable` without remembering its earlier value, so switching on also
 * enables buttons that were off for another reason.
 */
#include "home/widgets/popups.h"

#include <algorithm>
#include <vector>

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/object_tweens.h"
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

void SetButtonsBelow(engine::Object& root, bool on) {
  // Walks the tree itself, so buttons under hidden children are switched too.
  for (engine::Button* button : root.GetComponents<engine::Button>()) button->interactable = on;
  for (engine::Object* child : root.Children()) SetButtonsBelow(*child, on);
}

engine::Object* FindCanvas(engine::World& world, const char* name) { return world.Find(name); }

void FadeInBackdrop(engine::Object& popup) {
  engine::Graphic* backdrop = popup.GetComponent<engine::Graphic>();
  if (!backdrop && popup.ChildCount() > 0) backdrop = popup.Child(0)->GetComponent<engine::Graphic>();
  if (backdrop) engine::ColorTo(*backdrop, {0, 0, 0, 1}, kBackdropFade);
}

engine::Object* OpenPopup(engine::World& world, const engine::Template& popup, const char* canvas) {
  engine::Object* parent = FindCanvas(world, canvas);
  // A template without a build function also gives null, so callers must check the result even
  // when the canvas exists.
  if (!parent || !popup.build) return nullptr;
  engine::Object& made = world.Instantiate(popup, parent);
  FadeInBackdrop(made);
  return &made;
}

void DestroyLastChildren(engine::World& world, const char* canvas, int count) {
  engine::Object* parent = FindCanvas(world, canvas);
  if (!parent) return;
  // A second close within one frame names the same child again and does nothing.
  const auto& children = parent->Children();
  // Clamped at both ends: 5 asked of 3 children gives 3, and -1 gives 0.
  const size_t n = std::min(children.size(), size_t(std::max(count, 0)));
  // The copy keeps the loop independent of changes to the canvas's own child list.
  std::vector<engine::Object*> last(children.end() - std::ptrdiff_t(n), children.end());
  for (engine::Object* child : last) world.Destroy(*child);
}

engine::Label* StartPanelTitle(engine::Object& panel) {
  engine::Object* at = &panel;
  // `at` becomes null at the first level without children, which ends the descent and leads to the
  // lookup by name.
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
