#pragma once
// A flying collectible (coin, cube, gem, clock): a copy of a template flies
// from where it was earned to a counter on a bent path, rests, calls back and
// removes itself.
#include <functional>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace state {

class CollectibleUI final : public engine::ComponentOf<CollectibleUI> {
 public:
  engine::Handle<engine::Object> graphic;  // the child that carries the picture
  engine::AnimationCurve moveCurve;        // flight time to path position 0..1
  engine::AnimationCurve scaleCurve;       // flight time to a scale factor of graphic
  float destroyWait = 0.1f;                // rest after arrival, seconds
  float curveAmount = 0;                   // the template's own bend
  engine::Vec3 defaultRotation;            // graphic's world angles on arrival

  [[nodiscard]] engine::Object* Graphic() const { return graphic.get(); }
  // The flight's curve length: the last key's time of moveCurve.
  [[nodiscard]] float Duration() const { return moveCurve.LastKeyTime(); }

  // Copies the template `tmpl` (whose root carries a CollectibleUI) under
  // `parent` (null: a root) at `spawnLocalPos`, flies it to the world point
  // `targetpos`, calls `reachCallback` after the rest and destroys the copy.
  // CurveAmount 0 takes the template's own; Direction 1 bends left, -1 right.
  // Returns the copy's component (valid until it lands).
  static CollectibleUI* Create(engine::World& world, const engine::Template& tmpl, engine::Object* parent,
                               engine::Vec3 spawnLocalPos, engine::Vec3 targetpos,
                               std::function<void()> reachCallback, float CurveAmount, int Direction);
  // Starts the flight from where the object stands.
  void MoveCoin(engine::Vec3 targetPos, std::function<void()> onReach, float CurveAmount, int Direction);

  // The quadratic Bezier point of a, b, c at t (clamped to 0..1).
  [[nodiscard]] static engine::Vec3 TriLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float t);

 private:
  engine::Routine Flight(engine::Vec3 targetpos, std::function<void()> reachCallback, float CurveAmount,
                         int Direction);
};

}  // namespace state
