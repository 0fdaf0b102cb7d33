#pragma once
// The effects of a clear: the merge sound, a short vibration, a burst and an
// ash burst tinted with the dominant colour of the cleared picture.
namespace engine {
class Object;
}

namespace board {

class Shelf;

// Plays the clear effects at `shelf`'s position.
void PlayExplode(Shelf& shelf);

}  // namespace board
