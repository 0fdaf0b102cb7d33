#pragma once
// The start-up scene's shell: the player state with its heart, reminder and
// analytics objects, the sound service, the scene controller (tag
// "SceneController"), the cover, the warm-up object and the screen capture.
// All of them survive every scene load. Call from the start-up scene's builder.
#include "engine/world.h"
#include "state/scene_controller.h"

namespace state {

struct ShellOptions {
  float coverClipSeconds = 0.4f;  // length of each of the cover's two clips
  bool warmUpLossPanels = true;   // list the two loss panels for the warm-up
};

// Returns the scene controller so the app can wire its hooks.
SceneController& CreateShellObjects(engine::World& world, const ShellOptions& options = {});

}  // namespace state
