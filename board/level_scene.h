#pragma once
// The level scene "TripleScene", authored in code: the canvas
// "MainCanvasTriple" with its background, the gold and cube counters, the
// board panel, the combo meter "Combo", the input object "Player" and the
// board generator.
namespace engine {
class World;
}

namespace board {

inline constexpr const char* kLevelSceneName = "TripleScene";

// Builds the level scene's objects into the scene being built.
void BuildLevelScene(engine::World& world);
// Registers the builder under kLevelSceneName.
void RegisterLevelScene(engine::World& world);

}  // namespace board
