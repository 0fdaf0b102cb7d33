#pragma once
// The developer's way into a level before the scene flow exists: opens the
// level scene for one level and seed in a window (mouse = finger), or
// headless for a number of frames and writes a screenshot.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace board {

struct LevelWindowOptions {
  int level = 1;
  uint64_t seed = 1;
  int coins = 100;
  int width = 540, height = 960;  // window pixels
  // Headless: run this many frames, save the last one to `screenshot`.
  std::string screenshot;
  int frames = 120;
  // What the level scene holds beyond the board (see LevelSessionOptions).
  std::function<void(engine::World&)> extendScene = {};
};

// Runs until the window closes (or the headless frames are done). Returns
// the process exit code; a missing display is reported with what to do.
int RunLevelWindow(const LevelWindowOptions& options);

// Reads "--level L --seed S [--coins C] [--screenshot file.png] [--frames N]";
// returns false when the arguments do not ask for a level.
bool ParseLevelWindowArgs(int argc, char** argv, LevelWindowOptions& out);

}  // namespace board
