#pragma once
// The game's three scenes, authored in code: "WarmingScene" (the start-up
// shell and its splash), "DecorScene" (the home) and "TripleScene" (a level).
namespace engine {
class World;
}

namespace app {

struct GameOptions {
  // The developer start (--dev): the home's test buttons and the shop's test panel.
  bool devTools = false;
};

// Registers the three scenes and plugs the board's sounds into the sound service.
void RegisterGameScenes(engine::World& world, const GameOptions& options = {});
// Registers the scenes and starts the game: loads the start-up scene.
void StartGame(engine::World& world, const GameOptions& options = {});

}  // namespace app
