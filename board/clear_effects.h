#pragma once
// The effects of a clear: the merge sound, a short vibration, a burst and an
// ash burst tinted with the dominant colour of the cleared picture.
#include "engine/component.h"

namespace board {

class Shelf;

// Plays the clear effects at `shelf`'s position.
void PlayExplode(Shelf& shelf);

// On an effect copy: on its first frame the particle system of its object
// is set to destroy the object once its particles have stopped.
class StopParticle final : public engine::ComponentOf<StopParticle> {
 private:
  void OnFirstFrame() override;
};

}  // namespace board
