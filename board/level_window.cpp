/*
 * Reads a level's settings from the command line and plays that level in a window, or steps it
 * unseen and saves one picture. RunLevelWindow makes the device first, then the session that
 * supplies the world, then the painter that the world's render system draws through. Both modes
 * detach the painter before they return.
 */
#include "board/level_window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "board/level_session.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/platform_events.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"

namespace board {

bool ParseLevelWindowArgs(int argc, char** argv, LevelWindowOptions& out) {
  bool asked = false;
  // The last argument is never read as an option, since each option needs a value after it.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--level") {
      // Text that does not start with a number gives 0.
      out.level = std::atoi(value);
      asked = true;
    } else if (arg == "--seed") {
      out.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--coins") {
      out.coins = std::atoi(value);
    } else if (arg == "--screenshot") {
      out.screenshot = value;
    } else if (arg == "--frames") {
      out.frames = std::atoi(value);
    } else {
      continue;
    }
    // Steps over the value, so a value spelled like an option is not read as one.
    ++i;
  }
  return asked;
}

int RunLevelWindow(const LevelWindowOptions& options) {
  const bool headless = !options.screenshot.empty();
  engine::DeviceResult made =
      engine::RenderDevice::Create({.width = options.width, .height = options.height, .headless = headless});
  if (!made.device) {
    std::fprintf(stderr, "velumbra: %s\n", made.error.c_str());
    return 1;
  }
  engine::RenderDevice& device = *made.device;
  LevelSession session({.level = options.level, .seed = options.seed, .coins = options.coins, .shuffles = 0});
  engine::World& world = session.GetWorld();
  engine::Viewport viewport;
  viewport.deviceWidth = device.Width();
  viewport.deviceHeight = device.Height();
  world.Service<engine::ScreenSpace>().SetViewport(viewport);
  engine::Painter painter(device, viewport);
  auto& render = world.Service<engine::RenderSystem>();
  render.Attach(&painter);

  if (headless) {
    // Fixed steps tie the picture to the frame count, not to the machine's speed.
    for (int i = 0; i < options.frames; ++i) world.Step(engine::kFrameSeconds);
    render.Draw();
    painter.Flush();
    const bool saved = device.SavePng(options.screenshot);
    // The painter is destroyed before the session, so the render system must not keep a pointer to
    // it.
    render.Attach(nullptr);
    return saved ? 0 : 1;
  }

  auto& input = world.Service<engine::Input>();
  auto last = std::chrono::steady_clock::now();
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // The same event path as the game's own window.
      if (e.type == SDL_QUIT) running = false;
      else (void)engine::FeedPlatformEvent(input, e, engine::WindowScale::Of(device));
    }
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    world.Step(dt);
    device.Present();
    SDL_Delay(8);
  }
  render.Attach(nullptr);
  return 0;
}

}  // namespace board
