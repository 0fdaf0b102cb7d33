/*
 * Keeps the body's settings in fields and mirrors them into a Box2D body while one exists. The
 * first show creates the body from the fields, later shows and hides only enable or disable it,
 * and OnDestroy saves the velocities before giving the body up. Lengths are divided by kPpm on the
 * way in and multiplied on the way out; angles go through kDegrees in the same way.
 */
#include "engine/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/bug.h"
#include "engine/object.h"
#include "engine/physics_world.h"
#include "engine/world.h"

namespace engine {
namespace {
constexpr float kDegrees = 57.2957795f;
constexpr float kPpm = kPixelsPerMetre;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

// Reads the velocities through the getters, because the fields can lag behind a simulated body.
// body_ stays null, so the copy creates its own when first shown.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      inertia_(other.inertia_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
  // Only a component removed outside the frame loop still holds a body here.
  if (body_) body_->GetWorld()->DestroyBody(body_);
}

void Rigidbody2D::OnShow() {
  if (!body_) {
    body_ = GetWorld().Service<PhysicsWorld2D>().CreateBody(*this);
    const Vec3 p = GetTransform().Position();
    const float angle = GetTransform().EulerAngles().z;
    body_->SetTransform(b2Vec2(p.x / kPpm, p.y / kPpm), angle / kDegrees);
    writtenPosition_ = p.xy();
    writtenAngle_ = angle;
    // The type goes before mass and velocity: setting it resets the mass, and Box2D ignores
    // velocities given to a static body.
    body_->SetType(ToBox2D(type_));
    body_->SetGravityScale(gravityScale_);
    ApplyMass();
    body_->SetLinearVelocity(b2Vec2(velocity_.x / kPpm, velocity_.y / kPpm));
    body_->SetAngularVelocity(angularVelocity_ / kDegrees);
  }
  body_->SetEnabled(true);
}

void Rigidbody2D::OnHide() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  velocity_ = Velocity();
  angularVelocity_ = AngularVelocity();
  GetWorld().Service<PhysicsWorld2D>().DestroyBody(body_);
  body_ = nullptr;
}

// Inertia carries a length squared, so it is divided by kPpm twice while mass passes unchanged.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  b2MassData data;
  data.mass = mass_;
  data.center = b2Vec2(0, 0);
  data.I = inertia_ / (kPpm * kPpm);
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  type_ = type;
  if (!body_) return;
  // Box2D zeroes the velocities of a body made static. They are not reapplied here, so making it
  // dynamic again starts it at rest.
  body_->SetType(ToBox2D(type));
  ApplyMass();  // a type change resets the mass to Box2D's default
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

// Leaves inertia_ as it was: a heavier body turns as easily as before until SetInertia is called.
// A rejected value keeps the old mass.
void Rigidbody2D::SetMass(float mass) {
  if (!ENGINE_CHECK(mass > 0, "a body's mass must be above 0; make it static to pin it")) return;
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetInertia(float inertia) {
  if (!ENGINE_CHECK(inertia > 0, "a body's inertia must be above 0")) return;
  inertia_ = inertia;
  ApplyMass();
}

Vec2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x * kPpm, v.y * kPpm};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x / kPpm, velocity.y / kPpm));
}

float Rigidbody2D::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

// Without a body the push is dropped, not kept for later. An Impulse of 300 on a mass of 2 adds
// 150 pixels per second at once; the true argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (!body_ || type_ != BodyType::Dynamic) return;
  const b2Vec2 f(force.x / kPpm, force.y / kPpm);
  if (mode == ForceMode::Impulse) body_->ApplyLinearImpulseToCenter(f, true);
  else body_->ApplyForceToCenter(f, true);
}

// The result is in radians: an Impulse equal to the default inertia_, about 1667, adds 1 radian
// per second, which AngularVelocity reports as about 57.3 degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  if (!body_ || type_ != BodyType::Dynamic) return;
  const float t = torque / (kPpm * kPpm);
  if (mode == ForceMode::Impulse) body_->ApplyAngularImpulse(t, true);
  else body_->ApplyTorque(t, true);
}

}  // namespace engine
