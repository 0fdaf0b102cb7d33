#pragma once
// A 2D physics body on an object: its pose follows the simulation once per
// fixed step. Units are world units (UI pixels), seconds and degrees.
// Hiding the object takes the body out of the simulation until it shows.
#include "engine/component.h"
#include "engine/math.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };  // Force acts over the next step

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  // Copies the settings; the copy gets a body of its own.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // Settable before or after the body exists; kept across hide and show.
  [[nodiscard]] BodyType GetBodyType() const { return type_; }
  void SetBodyType(BodyType type);
  // Multiplies the world's gravity; 0 floats, a negative scale rises.
  [[nodiscard]] float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  [[nodiscard]] float Mass() const { return mass_; }
  void SetMass(float mass);
  // Mass x pixels squared; the default suits a 100-pixel square.
  [[nodiscard]] float Inertia() const { return inertia_; }
  void SetInertia(float inertia);

  // Pixels per second; degrees per second, counter-clockwise.
  [[nodiscard]] Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  [[nodiscard]] float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A push through the centre of mass; ignored by kinematic and static bodies.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

 private:
  friend class PhysicsWorld2D;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void ApplyMass();
  // The pose last written to the transform, to tell when code moved it.
  Vec2 writtenPosition_;
  float writtenAngle_ = 0;

  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  float inertia_ = 1.0f * (100 * 100 + 100 * 100) / 12;
  Vec2 velocity_;
  float angularVelocity_ = 0;
};

}  // namespace engine
