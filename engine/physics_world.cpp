/*
 * Steps a Box2D world and keeps body poses and object transforms matched in both directions. The
 * constructor registers Step for the fixed-step phase, and the destructor removes it before
 * detaching the remaining bodies. Each body's user data points to its Rigidbody2D, through which
 * Step reaches the transform.
 */
#include "engine/physics_world.h"

#include <box2d/box2d.h>

#include "engine/object.h"
#include "engine/rigidbody2d.h"
#include "engine/world.h"

namespace engine {
namespace {
constexpr float kDegrees = 57.2957795f;
}

PhysicsWorld2D::PhysicsWorld2D(World& world)
    : world_(&world), box2d_(std::make_unique<b2World>(b2Vec2(0, -9.81f / kPixelsPerMetre))) {
  systemId_ = world.AddSystem(FramePhase::FixedStep, [this](World& w) { Step(w.GetTime().FixedDeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  world_->RemoveSystem(systemId_);
  // Bodies still registered belong to components that outlive the service
  // (never in a world's teardown, which frees objects first): detach them.
  for (b2Body* b = box2d_->GetBodyList(); b; b = b->GetNext())
    reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)->body_ = nullptr;
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
  gravity_ = gravity;
  box2d_->SetGravity(b2Vec2(gravity.x / kPixelsPerMetre, gravity.y / kPixelsPerMetre));
}

b2Body* PhysicsWorld2D::CreateBody(Rigidbody2D& owner) {
  b2BodyDef def;
  // Step and the destructor cast this pointer back without a check, so the owner must stay at this
  // address for as long as the body exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
  b2Body* body = box2d_->CreateBody(&def);
  return body;
}

void PhysicsWorld2D::DestroyBody(b2Body* body) {
  if (body) box2d_->DestroyBody(body);
}

void PhysicsWorld2D::Step(float seconds) {
  for (b2Body* b = box2d_->GetBodyList(); b; b = b->GetNext()) {
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    const Transform& t = rb->GetTransform();
    const Vec2 p = t.Position().xy();
    const float angle = t.EulerAngles().z;
    // A pose that differs from the last one written back was moved by code, so the body takes it
    // over: x = 250 pixels becomes 2.5 metres. Otherwise the body keeps its own, unrounded pose.
    if (p != rb->writtenPosition_ || angle != rb->writtenAngle_)
      b->SetTransform(b2Vec2(p.x / kPixelsPerMetre, p.y / kPixelsPerMetre), angle / kDegrees);
  }
  box2d_->Step(seconds, 8, 3);
  for (b2Body* b = box2d_->GetBodyList(); b; b = b->GetNext()) {
    // The solver does not move static or disabled bodies, so their objects have nothing to take
    // back.
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    Transform& t = rb->GetTransform();
    const Vec3 old = t.Position();
    const Vec3 euler = t.EulerAngles();
    t.SetPosition({b->GetPosition().x * kPixelsPerMetre, b->GetPosition().y * kPixelsPerMetre, old.z});
    t.SetEulerAngles({euler.x, euler.y, b->GetAngle() * kDegrees});
    // Read back, so rounding in the parents' transforms is not taken for a move.
    rb->writtenPosition_ = t.Position().xy();
    rb->writtenAngle_ = t.EulerAngles().z;
  }
}

}  // namespace engine
