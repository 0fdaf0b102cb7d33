/*
 * Builds tweens that read and write a property of an object or component through a getter and a
 * setter, and starts them in the runner of the owner's world. LinkTo then gives each tween two
 * things: the object as its key, which IsTweening and KillTweens search by, and a liveness test on
 * a Handle. That test is what allows the closures to hold plain references, so a new builder here
 * must link its tween too. TweenWait lets a routine wait for the result.
 */
#include "engine/object_tweens.h"

#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

TweenRunner& Tweens(World& world) { return world.Service<TweenRunner>(); }

// The link captures a Handle, not the object's address: it can still be asked after the object has
// died, when a plain pointer would dangle.
Tween& LinkTo(Tween& tween, Object& object) {
  return tween.SetTarget(&object).SetLink([h = Handle<Object>(&object)] { return static_cast<bool>(h); });
}

// Key and link differ here: killing by object finds the tween, yet the loss of the component alone
// is enough to cancel it.
Tween& LinkTo(Tween& tween, Component& component) {
  return tween.SetTarget(&component.GetObject())
      .SetLink([h = Handle<Component>(&component)] { return static_cast<bool>(h); });
}

namespace {

// `get` and `set` may hold raw references: the link stops every call to them
// once `owner` is gone.
template <class T, class Owner>
TweenPtr Linked(Owner& owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  TweenPtr tween = Tweens(owner.GetWorld()).To(std::move(get), std::move(set), end, duration);
  LinkTo(*tween, owner);
  return tween;
}

}  // namespace

TweenPtr MoveTo(Object& object, Vec3 position, float duration) {
  // The Transform is a member of the object, so this reference is valid as long as the object
  // lives. The lambdas bind to the Transform itself, not to the local name, and may outlive this
  // call.
  Transform& t = object.GetTransform();
  return Linked<Vec3>(object, [&t] { return t.Position(); }, [&t](Vec3 p) { t.SetPosition(p); }, position, duration);
}

TweenPtr LocalMoveTo(Object& object, Vec3 position, float duration) {
  Transform& t = object.GetTransform();
  return Linked<Vec3>(
      object, [&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, position, duration);
}

TweenPtr ScaleTo(Object& object, Vec3 scale, float duration) {
  Transform& t = object.GetTransform();
  return Linked<Vec3>(object, [&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, scale, duration);
}

TweenPtr ScaleTo(Object& object, float scale, float duration) {
  return ScaleTo(object, Vec3{scale, scale, scale}, duration);
}

TweenPtr RotateTo(Object& object, float degrees, float duration, RotateMode mode) {
  Transform& t = object.GetTransform();
  TweenPtr tween = Tweens(object.GetWorld())
                       .Rotate([&t] { return t.LocalEulerAngles().z; },
                               [&t](float z) {
                                 // x and y are read afresh at each step, so changes made to them
                                 // while the tween runs are kept; only z is written.
                                 Vec3 e = t.LocalEulerAngles();
                                 t.SetLocalEulerAngles({e.x, e.y, z});
                               },
                               degrees, duration, mode);
  LinkTo(*tween, object);
  return tween;
}

// The link watches `owner` alone. `target` is held by reference, so it must live at least as long
// as the owner.
TweenPtr ColorTo(Component& owner, Colorable& target, Color color, float duration) {
  return Linked<Color>(
      owner, [&target] { return target.GetColor(); }, [&target](Color c) { target.SetColor(c); }, color, duration);
}

// The setter puts the new alpha into the colour of that moment, so red, green and blue may change
// during the fade.
TweenPtr FadeTo(Component& owner, Colorable& target, float alpha, float duration) {
  return Linked<float>(
      owner, [&target] { return target.GetColor().a; },
      [&target](float a) { target.SetColor(target.GetColor().WithAlpha(a)); }, alpha, duration);
}

TweenPtr FillTo(Component& owner, Fillable& target, float amount, float duration) {
  return Linked<float>(
      owner, [&target] { return target.GetFillAmount(); }, [&target](float f) { target.SetFillAmount(f); }, amount,
      duration);
}

TweenPtr SizeTo(Component& owner, Sizable& target, Vec2 size, float duration) {
  return Linked<Vec2>(
      owner, [&target] { return target.GetSize(); }, [&target](Vec2 s) { target.SetSize(s); }, size, duration);
}

TweenPtr AnchorMoveTo(Component& owner, Anchorable& target, Vec2 position, float duration) {
  return Linked<Vec2>(
      owner, [&target] { return target.GetAnchoredPosition(); },
      [&target](Vec2 p) { target.SetAnchoredPosition(p); }, position, duration);
}

SequencePtr CreateSequence(Object& owner) {
  SequencePtr sequence = Tweens(owner.GetWorld()).CreateSequence();
  LinkTo(*sequence, owner);
  return sequence;
}

bool IsTweening(Object& object) { return Tweens(object.GetWorld()).IsTweening(&object); }

int KillTweens(Object& object, bool complete) { return Tweens(object.GetWorld()).Kill(&object, complete); }

// The lambda copies the member `tween_`, since the parameter has been moved from by then; this
// needs `tween_` to stay declared before `inner_`. A null tween counts as ended, and await_resume
// reports it as Cancelled.
TweenWait::TweenWait(TweenPtr tween)
    : tween_(std::move(tween)), inner_(Until([t = tween_] { return !t || !t->IsActive(); })) {}

TweenWait WaitFor(TweenPtr tween) { return TweenWait(std::move(tween)); }

}  // namespace engine
