/*
 * Pulls a dynamic body back to the local position it had on its first frame, with a damped spring
 * force applied each fixed step.
 */
#include "board/chain_piece.h"

#include "engine/object.h"
#include "engine/rigidbody2d.h"
#include "engine/world.h"

namespace board {

void ChainPiece::OnFirstFrame() { home_ = GetTransform().LocalPosition(); }

void ChainPiece::OnFixedStep() {
  auto* body = GetObject().GetComponent<engine::Rigidbody2D>();
  if (!body || body->GetBodyType() != engine::BodyType::Dynamic) return;
  const engine::Vec3 p = GetTransform().LocalPosition();
  const engine::Vec2 off{home_.x - p.x, home_.y - p.y};
  const engine::Vec2 v = body->Velocity();
  const engine::Vec2 accel = off * stiffness - v * damping;
  // Scaling by mass makes the pull independent of it: 2 units off and at rest gives 120 units per
  // second squared at the default stiffness.
  body->AddForce(accel * body->Mass());
}

}  // namespace board
