#pragma once
// 2D physics of one world (a World service) through Box2D, stepped on the
// fixed step before the components' OnFixedStep. Positions, velocities,
// forces and gravity are in world units (UI pixels); Box2D itself works in
// metres of kPixelsPerMetre pixels so its speed limits suit screen motion.
#include <memory>

#include "engine/math.h"

class b2World;
class b2Body;

namespace engine {

class World;
class Rigidbody2D;

inline constexpr float kPixelsPerMetre = 100.0f;

class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(World& world);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // World units per second squared; (0, -9.81) unless set.
  [[nodiscard]] Vec2 Gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);

  // One step of `seconds`: poses moved by code are taken over first, then
  // the bodies' poses are written back to their objects. The world calls it
  // once per fixed step.
  void Step(float seconds);

 private:
  friend class Rigidbody2D;
  b2Body* CreateBody(Rigidbody2D& owner);
  void DestroyBody(b2Body* body);

  World* world_;
  std::unique_ptr<b2World> box2d_;
  Vec2 gravity_{0, -9.81f};
  int systemId_ = 0;
};

}  // namespace engine
