/*
 * Builds the start-up scene's lasting objects in one fixed pass and copies the scene data in the
 * options to the components that use it.
 */
#include "state/shell_objects.h"

#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/screenshot_to_image.h"
#include "state/start_up_objects.h"
#include "state/transition_screen.h"
#include "state/warm_up_manager.h"

namespace state {

SceneController& CreateShellObjects(engine::World& world, const ShellOptions& options) {
  CreateStartUpObjects(world);
  // CreateStartUpObjects returns nothing, so the player state is fetched back by the name it was
  // given there.
  if (engine::Object* o = world.Find("GameMode"))
    if (auto* mode = o->GetComponent<GameMode>()) {
      mode->LosingPanel = options.losingPanel;
      mode->GameOverPanel = options.gameOverPanel;
    }
  CreateAudioController(world);
  auto& scenes = world.CreateObject("SceneController").AddComponent<SceneController>();
  CreateTransitionScreen(world, nullptr, options.coverClipSeconds);
  auto& warmUp = world.CreateObject("WarmUpManager").AddComponent<WarmUpManager>();
  // WarmUpManager goes through this list in its OnFirstFrame, so it has to be filled before that
  // runs.
  warmUp.Panels = options.warmUpPanels;
  world.CreateObject("ScreenshotToImage").AddComponent<ScreenshotToImage>();
  return scenes;
}

}  // namespace state
