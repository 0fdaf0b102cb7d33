#pragma once
// The root of a panel or popup. A panel owns its lifetime: it closes through
// its own handle, never found by its place on the canvas (whatever was made
// after it, a burst or a coin, would go instead).
//
// It also guards its buttons: a button marked `actsOnce` (it charges, grants,
// takes a heart or closes) switches every button of its panel off at the
// first accepted tap, before its actions run, so a double tap or a second
// finger in the same frame finds nothing to press.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class Object;

class PanelRoot : public ComponentOf<PanelRoot> {
 public:
  // Seconds after which a lock lifts by itself (a screen that stays open
  // after a grant, such as a shop tab); 0 keeps it until Unlock or close.
  float holdSeconds = 0;
  // The panel this one stands in for (hidden beneath it), which goes with it
  // on CloseWithOpener; empty when none.
  Handle<Object> opener;

  [[nodiscard]] bool Locked() const { return locked_; }
  // Every button below stops taking taps, or takes them again.
  void Lock();
  void Unlock();
  // Locked while `cover` (a panel opened over this one) lives; unlocked once it is gone.
  void LockWhileOpen(Object& cover);
  // Destroys this panel at the end of the frame; a second close does nothing.
  void Close();
  // Closes this panel and `opener`.
  void CloseWithOpener();

  // The nearest panel at or above `o`; null when there is none.
  [[nodiscard]] static PanelRoot* Of(const Object& o);
  // The panel root on `o`, added when missing.
  static PanelRoot& On(Object& o);
  // True while a panel at or above `o` is locked.
  [[nodiscard]] static bool LockedAbove(const Object& o);

 private:
  void OnFrame() override;
  bool locked_ = false;
  float lockedFor_ = 0;
  Handle<Object> cover_;
  bool covered_ = false;
};

}  // namespace engine
