#pragma once
// The screen the game shows until its own scenes exist: a level header with
// Persian text, shelves of goods, a booster bar and a play button that
// bursts coins when pressed.
namespace engine {
class World;
}

namespace app {
// Builds the screen into the world's active scene.
void BuildTestScreen(engine::World& world);
}  // namespace app
