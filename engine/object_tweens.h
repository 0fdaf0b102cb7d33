#pragma once
// Tweens of objects and of their components, played by their World's runner.
// Each is keyed by its object (IsTweening, KillTweens) and dies with its
// target: once the object (or the component) is destroyed the tween is
// cancelled without touching it. Hiding the object does not stop its tweens.
//
//   engine::ScaleTo(slot, 1.33f, 0.25f)->SetEase(engine::Ease::OutBack);
//   co_await engine::WaitFor(engine::MoveTo(item, target, 0.08f));
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween_runner.h"
#include "engine/tween_targets.h"

namespace engine {

class World;

// The world's runner. The world steps it once a frame with the scaled frame
// time, in the AfterFrame phase (after every OnFrame, before the routines).
[[nodiscard]] TweenRunner& Tweens(World& world);

// Keys `tween` to `object` and cancels it once the object dies; returns it.
Tween& LinkTo(Tween& tween, Object& object);
// Keys `tween` to the component's object; cancels it once the component dies.
Tween& LinkTo(Tween& tween, Component& component);

// Transform tweens. Positions in world or parent space; the rotation is the
// local angle about z in degrees.
TweenPtr MoveTo(Object& object, Vec3 position, float duration);
TweenPtr LocalMoveTo(Object& object, Vec3 position, float duration);
TweenPtr ScaleTo(Object& object, Vec3 scale, float duration);
TweenPtr ScaleTo(Object& object, float scale, float duration);
TweenPtr RotateTo(Object& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

// Tweens of a property that `target` exposes for `owner`, a component that
// keeps `target` alive (often the same object; see the shorter forms below).
TweenPtr ColorTo(Component& owner, Colorable& target, Color color, float duration);
// The alpha alone; the colour stays.
TweenPtr FadeTo(Component& owner, Colorable& target, float alpha, float duration);
TweenPtr FillTo(Component& owner, Fillable& target, float amount, float duration);
TweenPtr SizeTo(Component& owner, Sizable& target, Vec2 size, float duration);
TweenPtr AnchorMoveTo(Component& owner, Anchorable& target, Vec2 position, float duration);

template <class C>
  requires std::derived_from<C, Component> && std::derived_from<C, Colorable>
TweenPtr ColorTo(C& c, Color color, float duration) {
  return ColorTo(static_cast<Component&>(c), static_cast<Colorable&>(c), color, duration);
}
template <class C>
  requires std::derived_from<C, Component> && std::derived_from<C, Colorable>
TweenPtr FadeTo(C& c, float alpha, float duration) {
  return FadeTo(static_cast<Component&>(c), static_cast<Colorable&>(c), alpha, duration);
}
template <class C>
  requires std::derived_from<C, Component> && std::derived_from<C, Fillable>
TweenPtr FillTo(C& c, float amount, float duration) {
  return FillTo(static_cast<Component&>(c), static_cast<Fillable&>(c), amount, duration);
}
template <class C>
  requires std::derived_from<C, Component> && std::derived_from<C, Sizable>
TweenPtr SizeTo(C& c, Vec2 size, float duration) {
  return SizeTo(static_cast<Component&>(c), static_cast<Sizable&>(c), size, duration);
}
template <class C>
  requires std::derived_from<C, Component> && std::derived_from<C, Anchorable>
TweenPtr AnchorMoveTo(C& c, Vec2 position, float duration) {
  return AnchorMoveTo(static_cast<Component&>(c), static_cast<Anchorable&>(c), position, duration);
}

// Any value that belongs to `owner` (float, Vec2, Vec3 or Color): `get` and
// `set` are called only while the owner lives.
template <class T>
TweenPtr To(Object& owner, std::type_identity_t<std::function<T()>> get,
            std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  TweenPtr tween = Tweens(owner.GetWorld()).To(std::move(get), std::move(set), end, duration);
  LinkTo(*tween, owner);
  return tween;
}

// A new sequence keyed to and dying with `owner`.
SequencePtr CreateSequence(Object& owner);

// True while a tween of the object (or a sequence part keyed to it) runs.
[[nodiscard]] bool IsTweening(Object& object);
// Kills the tweens keyed to the object; returns how many.
int KillTweens(Object& object, bool complete = false);

// co_await WaitFor(tween) in a routine: goes on once the tween has ended (at
// once if it has) and yields how: TweenEnd::Finished or TweenEnd::Cancelled.
class TweenWait {
 public:
  explicit TweenWait(TweenPtr tween);
  [[nodiscard]] bool await_ready() const noexcept { return !tween_ || !tween_->IsActive(); }
  void await_suspend(Routine::Coro h) { inner_.await_suspend(h); }
  [[nodiscard]] TweenEnd await_resume() const noexcept {
    return tween_ && tween_->Ending() == TweenEnd::Finished ? TweenEnd::Finished : TweenEnd::Cancelled;
  }

 private:
  TweenPtr tween_;
  RoutineAwait inner_;
};
[[nodiscard]] TweenWait WaitFor(TweenPtr tween);

}  // namespace engine
