#pragma once
// A chain piece of a lock overlay: a physics body held near its place by a
// spring, so the gravity scales of the lock stages shake it without letting
// it fall off while the lock is closed.
#include "engine/component.h"
#include "engine/math.h"

namespace board {

class ChainPiece final : public engine::ComponentOf<ChainPiece> {
 public:
  float stiffness = 60;  // per second squared
  float damping = 8;     // per second

 private:
  void OnFirstFrame() override;
  void OnFixedStep() override;
  engine::Vec3 home_;
};

}  // namespace board
