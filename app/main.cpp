// The game's entry point and loop, in four steps as a phone's app callbacks
// run them: init, iterate (one frame), event (one platform event; suspend
// and resume are events too), quit. main() only drives them, so a platform
// that calls the steps itself needs no other change.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_scenes.h"
#include "board/level_window.h"
#include "engine/audio_device.h"
#include "engine/data_dir.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/platform_events.h"
#include "engine/presentation.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/text_system.h"
#include "engine/world.h"
#include "state/screenshot_to_image.h"

namespace {

enum class AppResult { Continue, Success, Failure };

struct Options {
  bool headless = false;
  bool software = false;
  double seconds = -1;  // < 0: until the window closes
  std::string screenshot;
  int width = 0, height = 0;  // 0: chosen from the mode
};

struct AppState {
  Options options;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::RenderDevice> device;
  std::unique_ptr<engine::Painter> painter;
  uint64_t lastTicks = 0;
  double ran = 0;  // seconds of game frames run
  bool suspended = false;
  bool screenshotTaken = false;
};

constexpr const char* kUsage =
    "usage: velumbra [--headless] [--seconds S] [--screenshot out.png] [--size WxH] [--software]\n"
    "  --headless    no window, no audio device: run S seconds of 60 frames a second as fast as possible\n"
    "  --seconds S   stop after S seconds (required with --headless)\n"
    "  --screenshot  write the last frame to a PNG file\n"
    "  --size WxH    window or off-screen size in pixels (default 540x960 window, 1080x1920 headless)\n"
    "  --software    draw the window with the software renderer\n"
    "The data folder is VELUMBRA_DATA_DIR when set.\n";

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--seconds") {
      const auto v = value();
      char* end = nullptr;
      const std::string s(v.value_or(""));
      o.seconds = std::strtod(s.c_str(), &end);
      if (!v || end == s.c_str() || *end != '\0' || o.seconds < 0) {
        error = "--seconds needs a number of seconds, 0 or more";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      const auto v = value();
      if (!v || v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      o.screenshot = std::string(*v);
    } else if (a == "--size") {
      const auto v = value().value_or("");
      const size_t x = v.find('x');
      const auto w = x == std::string_view::npos ? v : v.substr(0, x);
      const auto h = x == std::string_view::npos ? std::string_view{} : v.substr(x + 1);
      auto w_ok = std::from_chars(w.data(), w.data() + w.size(), o.width);
      auto h_ok = std::from_chars(h.data(), h.data() + h.size(), o.height);
      if (w_ok.ec != std::errc() || h_ok.ec != std::errc() || o.width < 16 || o.height < 16 || o.width > 8192 ||
          o.height > 8192) {
        error = "--size needs WIDTHxHEIGHT in pixels, for example 540x960";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      error = "unknown option " + std::string(a);
      return std::nullopt;
    }
  }
  if (o.headless && o.seconds < 0) {
    error = "--headless needs --seconds S";
    return std::nullopt;
  }
  return o;
}

void SyncViewport(AppState& s) {
  s.device->SyncSize();
  engine::Viewport v;
  v.deviceWidth = s.device->Width();
  v.deviceHeight = s.device->Height();
  s.world->Service<engine::ScreenSpace>().SetViewport(v);
  s.painter = std::make_unique<engine::Painter>(*s.device, v);
  s.world->Service<engine::RenderSystem>().Attach(s.painter.get());
}

AppResult AppInit(AppState& s, int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "velumbra: %s\n%s", error.c_str(), kUsage);
    return AppResult::Failure;
  }
  s.options = *options;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not also as a mouse

  const int w = s.options.width ? s.options.width : s.options.headless ? 1080 : 540;
  const int h = s.options.height ? s.options.height : s.options.headless ? 1920 : 960;
  auto made = engine::RenderDevice::Create(
      {.title = "Velumbra", .width = w, .height = h, .headless = s.options.headless, .forceSoftware = s.options.software,
       .fitDisplay = s.options.width == 0});
  if (!made.device) {
    std::fprintf(stderr, "velumbra: %s\n", made.error.c_str());
    return AppResult::Failure;
  }
  s.device = std::move(made.device);
  engine::Log::Info("data folder: " + engine::DataDir::Path().string());

  // Headless runs touch no sound card: the silent backend keeps the same state.
  if (s.options.headless) engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
  s.world = std::make_unique<engine::World>();
  engine::World::SetCurrent(s.world.get());
  engine::InstallPresentation(*s.world);
  if (const std::string& fontError = s.world->Service<engine::TextSystem>().Error(); !fontError.empty()) {
    std::fprintf(stderr, "velumbra: %s\n", fontError.c_str());
    return AppResult::Failure;
  }
  SyncViewport(s);
  // The screen is read for a capture before it is shown.
  state::ScreenshotToImage::Capture = [device = s.device.get()](const std::filesystem::path& file) {
    return device->SavePng(file);
  };
  app::StartGame(*s.world);
  s.lastTicks = SDL_GetTicks64();
  return AppResult::Continue;
}

AppResult AppEvent(AppState& s, const SDL_Event& e) {
  engine::Input& input = s.world->Service<engine::Input>();
  switch (e.type) {
    case SDL_QUIT: return AppResult::Success;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: s.suspended = true; break;
    case SDL_APP_DIDENTERFOREGROUND:
      s.suspended = false;
      s.lastTicks = SDL_GetTicks64();  // the time away is not game time
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncViewport(s);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) s.suspended = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        s.suspended = false;
        s.lastTicks = SDL_GetTicks64();
      }
      break;
    default: (void)engine::FeedPlatformEvent(input, e, engine::WindowScale::Of(*s.device)); break;
  }
  return AppResult::Continue;
}

bool Done(const AppState& s) { return s.options.seconds >= 0 && s.ran + 1e-9 >= s.options.seconds; }

AppResult SaveShot(AppState& s) {
  if (s.options.screenshot.empty() || s.screenshotTaken) return AppResult::Success;
  s.screenshotTaken = true;
  if (!s.device->SavePng(s.options.screenshot)) return AppResult::Failure;
  engine::Log::Info("wrote " + s.options.screenshot);
  return AppResult::Success;
}

AppResult AppIterate(AppState& s) {
  if (s.suspended) {
    SDL_Delay(50);
    return AppResult::Continue;
  }
  double dt = engine::kFrameSeconds;
  if (!s.options.headless) {
    const uint64_t now = SDL_GetTicks64();
    dt = double(now - s.lastTicks) / 1000.0;
    s.lastTicks = now;
  }
  s.world->Step(dt);
  s.ran += dt;
  // The frame is drawn by the render step; read it before it is shown.
  if (Done(s)) return SaveShot(s);
  s.device->Present();
  if (!s.options.headless && !s.device->Software()) return AppResult::Continue;  // vsync paces the loop
  if (!s.options.headless) {
    const uint64_t spent = SDL_GetTicks64() - s.lastTicks;
    if (spent < 16) SDL_Delay(uint32_t(16 - spent));
  }
  return AppResult::Continue;
}

void AppQuit(AppState& s) {
  // The world's objects go before the painter and the device they draw with.
  if (s.world) s.world->Service<engine::RenderSystem>().Attach(nullptr);
  state::ScreenshotToImage::Capture = nullptr;
  engine::World::SetCurrent(nullptr);
  s.world.reset();
  s.painter.reset();
  s.device.reset();
  SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
  // Development only: open one level directly (--level L --seed S).
  if (board::LevelWindowOptions level; board::ParseLevelWindowArgs(argc, argv, level)) {
    return board::RunLevelWindow(level);
  }
  AppState state;
  AppResult result = AppInit(state, argc, argv);
  while (result == AppResult::Continue) {
    SDL_Event e;
    while (result == AppResult::Continue && !state.options.headless && SDL_PollEvent(&e)) result = AppEvent(state, e);
    if (result == AppResult::Continue) result = AppIterate(state);
  }
  AppQuit(state);
  return result == AppResult::Success ? 0 : 1;
}
