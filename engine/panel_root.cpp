/*
 * Holds a per-panel lock that LockedAbove finds by walking up the parents, so one locked ancestor
 * blocks everything beneath it. Besides Unlock, OnFrame lifts the lock, either once the covering
 * object is gone or once holdSeconds have passed.
 */
#include "engine/panel_root.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void PanelRoot::Lock() {
  locked_ = true;
  lockedFor_ = 0;
}

void PanelRoot::Unlock() {
  locked_ = false;
  covered_ = false;
  cover_.reset();
}

void PanelRoot::LockWhileOpen(Object& cover) {
  Lock();
  cover_ = &cover;
  covered_ = true;
}

void PanelRoot::Close() {
  Object& root = GetObject();
  if (!root.IsDestroyed()) GetWorld().Destroy(root);
}

void PanelRoot::CloseWithOpener() {
  if (Object* beneath = opener.get(); beneath && !beneath->IsDestroyed()) GetWorld().Destroy(*beneath);
  Close();
}

PanelRoot* PanelRoot::Of(const Object& o) { return o.GetComponentInParent<PanelRoot>(); }

PanelRoot& PanelRoot::On(Object& o) {
  if (PanelRoot* own = o.GetComponent<PanelRoot>()) return *own;
  return o.AddComponent<PanelRoot>();
}

bool PanelRoot::LockedAbove(const Object& o) {
  for (const Object* at = &o; at; at = at->Parent())
    if (const auto* p = at->GetComponent<PanelRoot>(); p && p->locked_) return true;
  return false;
}

void PanelRoot::OnFrame() {
  if (!locked_) return;
  // A cover takes precedence over the timer: while one is set, lockedFor_ does not advance, so
  // holdSeconds cannot lift the lock under an open panel.
  if (covered_) {
    if (const Object* cover = cover_.get(); !cover || cover->IsDestroyed()) Unlock();
    return;
  }
  if (holdSeconds <= 0) return;
  // Real time: a paused level stops the clock, not the player's finger.
  lockedFor_ += GetWorld().GetTime().UnscaledDeltaTime();
  if (lockedFor_ >= holdSeconds) locked_ = false;
}

}  // namespace engine
