#pragma once
// Window events for tests of what a player drives with the mouse: queued
// in SDL's own queue and fed to the input by the engine path the app uses.
#include <SDL.h>

#include "engine/input.h"
#include "engine/platform_events.h"

namespace test_window {

// A left-button press or release at window pixel `at`; false when SDL refused it.
inline bool PushMouseButton(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = at.x;
  e.button.y = at.y;
  return SDL_PushEvent(&e) == 1;
}

// Every queued event to `input`, as one turn of the app loop does.
inline void FeedQueuedEvents(engine::Input& input, const engine::WindowScale& scale) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) (void)engine::FeedPlatformEvent(input, e, scale);
}

}  // namespace test_window
