/*
 * Creates a copy of a collectible template and flies it along a curved path to a world point.
 * Create sets up the copy's rotation, scale and position, then MoveCoin starts Flight, which reads
 * the start from that position, moves and scales the copy each frame, rests, calls back and
 * destroys it.
 */
#include "state/collectible_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/bug.h"
#include "engine/random.h"

namespace state {
namespace {

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the spread
// even; about half the draws succeed.
engine::Vec3 RandomInsideUnitSphere() {
  for (;;) {
    const engine::Vec3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f)};
    if (p.Length() <= 1) return p;
  }
}

}  // namespace

engine::Vec3 CollectibleUI::TriLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return engine::Vec3::Lerp(engine::Vec3::Lerp(a, b, t), engine::Vec3::Lerp(b, c, t), t);
}

CollectibleUI* CollectibleUI::Create(engine::World& world, const engine::Template& tmpl, engine::Object* parent,
                                     engine::Vec3 spawnLocalPos, engine::Vec3 targetpos,
                                     std::function<void()> reachCallback, float CurveAmount, int Direction) {
  engine::Object& copy = world.Instantiate(tmpl, parent);
  auto* ui = copy.GetComponent<CollectibleUI>();
  if (!ENGINE_CHECK(ui, "CollectibleUI::Create needs a template whose root carries a CollectibleUI")) {
    world.Destroy(copy);
    return nullptr;
  }
  if (CurveAmount == 0) CurveAmount = ui->curveAmount;
  if (parent) {
    copy.GetTransform().SetEulerAngles({});
    const float x = parent->GetTransform().LossyScale().x;
    // Cancels the parent's world scale, so a parent at 0.5 gives the copy a local scale of 2. Only
    // x is read, which assumes a uniformly scaled parent; a scale of 0 falls back to 1.
    const float s = x != 0 ? 1 / x : 1;
    copy.GetTransform().SetLocalScale({s, s, s});
  }
  copy.GetTransform().SetLocalPosition(spawnLocalPos);
  ui->MoveCoin(targetpos, std::move(reachCallback), CurveAmount, Direction);
  return ui;
}

void CollectibleUI::MoveCoin(engine::Vec3 targetPos, std::function<void()> onReach, float CurveAmount,
                             int Direction) {
  StartRoutine(Flight(targetPos, std::move(onReach), CurveAmount, Direction));
}

engine::Routine CollectibleUI::Flight(engine::Vec3 targetpos, std::function<void()> reachCallback, float CurveAmount,
                                      int Direction) {
  engine::Object* g = graphic.get();
  if (g) {
    engine::Vec3 p = g->GetTransform().LocalPosition();
    p.z += 0.2f;
    g->GetTransform().SetLocalPosition(p);
  }
  float time = 0;
  const float length = Duration();
  const engine::Vec3 r = RandomInsideUnitSphere();
  const engine::Vec3 start =
      GetTransform().Position() + engine::Vec3{0.1f * r.x, 0.1f * r.y, engine::Random::Range(-0.1f, 0.1f)};
  const engine::Vec3 d = targetpos - start;
  const float len = d.Length();
  // A start on top of the target has no direction, so a zero vector avoids dividing by zero and
  // leaves the path without a bend.
  const engine::Vec3 u = len > 0.00001f ? d / len : engine::Vec3{};
  const engine::Vec3 side{-u.y, u.x, 0};
  const float k = engine::Random::Range(0.9f, 1.1f);
  // The control point lies 40 percent along the way, pushed sideways. Flying 10 units to the right
  // with an amount of 2, a factor of 1 and Direction 1 puts it 4 right and 2 up.
  const engine::Vec3 bend = start + d * 0.4f + side * (CurveAmount * k * float(Direction));
  const engine::Vec3 startSize = g ? g->GetTransform().LocalScale() : engine::Vec3::One();
  while (time < length) {
    // Time advances at double speed, so a curve 1 second long is flown in about half a second.
    time += 2 * GetWorld().GetTime().DeltaTime();
    GetTransform().SetPosition(TriLerp(start, bend, targetpos, moveCurve.Evaluate(time)));
    if ((g = graphic.get())) g->GetTransform().SetLocalScale(startSize * scaleCurve.Evaluate(time));
    co_await engine::EndOfFrame();
  }
  if ((g = graphic.get())) {
    g->GetTransform().SetLocalScale(startSize);
    g->GetTransform().SetEulerAngles(defaultRotation);
  }
  float rest = 0;
  while (rest < destroyWait - 0.02f) {
    co_await engine::EndOfFrame();
    rest += GetWorld().GetTime().DeltaTime();
  }
  // Called before the destruction, so the copy still exists while the callback runs.
  if (reachCallback) reachCallback();
  GetWorld().Destroy(GetObject());
}

}  // namespace state
