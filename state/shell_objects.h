#pragma once
// The start-up scene's shell: the player state with its heart, reminder and
// analytics objects, the sound service, the scene controller (tag
// "SceneController"), the cover, the warm-up object and the screen capture.
// All of them survive every scene load. Call from the start-up scene's builder.
#include <vector>

#include "engine/world.h"
#include "state/scene_controller.h"

namespace state {

struct ShellOptions {
  float coverClipSeconds = 0.4f;  // length of each of the cover's two clips
  // The level's two loss panels for the player state (GameMode.LosingPanel, GameOverPanel).
  engine::Template losingPanel, gameOverPanel;
  // Panels the warm-up object creates once at start-up.
  std::vector<engine::Template> warmUpPanels;
};

// Returns the scene controller so the app can wire its hooks.
SceneController& CreateShellObjects(engine::World& world, const ShellOptions& options = {});

}  // namespace state
