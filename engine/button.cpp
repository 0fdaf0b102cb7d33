/*
 * Runs clicks and shows the button's state. Click checks IsInteractable, locks the panel for a
 * button that acts once, then invokes the actions. OnFrame asks the same question and derives tint
 * and scale from the answer and the touch flags; scaled_ remembers whether the shrink is applied.
 */
#include "engine/button.h"

#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/panel_root.h"

namespace engine {

void ClickEvent::Invoke() const {
  // An action may rebind the button; run what was bound when the click came.
  const auto scene = scene_;
  const auto code = code_;
  for (const auto& a : scene) if (a) a();
  for (const auto& a : code) if (a) a();
}

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const Object* o = &GetObject(); o; o = o->Parent())
    for (const auto* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->interactable) return false;
  return !PanelRoot::LockedAbove(GetObject());
}

void Button::Click() {
  if (!IsInteractable()) return;
  // With a panel above, locking first makes a second Click from within the actions fail
  // IsInteractable.
  if (actsOnce)
    if (PanelRoot* panel = PanelRoot::Of(GetObject())) panel->Lock();
  onClick.Invoke();
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetObject().GetComponent<Graphic>();
}

void Button::OnFrame() {
  const bool on = IsInteractable();
  if (Graphic* g = Target())
    g->tint = !on ? disabledTint : pressed_ ? pressedTint : hovered_ ? highlightedTint : normalTint;
  const bool shrink = on && pressed_ && hovered_;
  if (shrink != scaled_) {
    Transform& t = GetTransform();
    const Vec3 s = t.LocalScale();
    // Multiplies the current scale instead of setting one, so each shrink must be undone exactly
    // once: 2 goes to 1.88 and back to 2.
    const float k = shrink ? pressedScale : 1 / pressedScale;
    t.SetLocalScale({s.x * k, s.y * k, s.z});
    scaled_ = shrink;
  }
}

void Button::OnHide() {
  hovered_ = pressed_ = false;
  if (scaled_) {
    Transform& t = GetTransform();
    const Vec3 s = t.LocalScale();
    t.SetLocalScale({s.x / pressedScale, s.y / pressedScale, s.z});
    scaled_ = false;
  }
}

}  // namespace engine
