// The game's entry point and loop, in four steps as a phone's app callbacks
// run them: init, iterate (one frame), event (one platform event; suspend
// and resume are events too), quit. main() only drives them, so a platform
// that calls the steps itself needs no other change.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scenes.h"
#include "app/options.h"
#include "board/level_session.h"
#include "engine/audio_device.h"
#include "engine/data_dir.h"
#include "engine/frame_pacer.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/painter.h"
#include "engine/platform_events.h"
#include "engine/presentation.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/text_system.h"
#include "engine/world.h"
#include "play/footer_layout.h"
#include "state/save_folder_lock.h"
#include "state/screenshot_to_image.h"

namespace {

enum class AppResult { Continue, Success, Failure };

struct AppState {
  app::Options options;
  state::SaveFolderLock folderLock;  // held until the process ends
  std::unique_ptr<engine::RenderDevice> device;
  std::unique_ptr<engine::Painter> painter;
  // The world: the game's own, or a level session's (--level).
  std::unique_ptr<engine::World> game;
  std::unique_ptr<board::LevelSession> level;
  engine::World* world = nullptr;
  uint64_t lastTicks = 0;
  double due = 0;       // seconds (performance counter) when the next frame is due
  double started = -1;  // when the first frame was shown
  double ran = 0;       // seconds of game frames run
  int frames = 0;       // frames run
  bool suspended = false;
  bool screenshotTaken = false;
};

double Seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void SyncViewport(AppState& s) {
  s.device->SyncSize();
  engine::Viewport v;
  v.deviceWidth = s.device->Width();
  v.deviceHeight = s.device->Height();
  s.world->Service<engine::ScreenSpace>().SetViewport(v);
  s.world->Service<engine::RenderSystem>().Attach(nullptr);
  s.painter = std::make_unique<engine::Painter>(*s.device, v);
  s.world->Service<engine::RenderSystem>().Attach(s.painter.get());
}

AppResult AppInit(AppState& s, int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "velumbra: %s\n%s", parsed.error.c_str(), app::kUsage);
    return AppResult::Failure;
  }
  s.options = *parsed.options;
  if (s.options.help) {
    std::fputs(app::kUsage, stdout);
    return AppResult::Success;
  }
  // A run that cannot write its picture is refused before it starts, not after.
  if (!s.options.screenshot.empty()) {
    if (const std::string why = app::CheckWritableFile(s.options.screenshot); !why.empty()) {
      std::fprintf(stderr, "velumbra: cannot write the screenshot: %s\n", why.c_str());
      return AppResult::Failure;
    }
  }
  // The level switch keeps its player state in a folder of its own.
  if (!s.options.level) {
    if (s.folderLock = state::SaveFolderLock::Take(); !s.folderLock.Held()) {
      std::fprintf(stderr, "velumbra: %s\n", s.folderLock.Error().c_str());
      // Started from a desktop, the player sees no terminal.
      if (!s.options.headless) (void)engine::ShowMessageBox("Velumbra", s.folderLock.Error());
      return AppResult::Failure;
    }
  }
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

  // Headless runs touch no sound card: the silent backend keeps the same state.
  if (s.options.headless) engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
  if (s.options.level) {
    s.level = std::make_unique<board::LevelSession>(board::LevelSessionOptions{
        .level = *s.options.level,
        .seed = s.options.seed,
        .coins = s.options.coins,
        .shuffles = 0,
        .extendScene = play::AddHeaderAndFooter});
    s.world = &s.level->GetWorld();
    engine::Log::SetQuiet(false);  // the session's harness quiets the log, as tests want
  } else {
    engine::Log::Info("data folder: " + engine::DataDir::Path().string());
    s.game = std::make_unique<engine::World>();
    s.world = s.game.get();
    engine::World::SetCurrent(s.world);
    engine::InstallPresentation(*s.world);
  }
  if (const std::string& fontError = s.world->Service<engine::TextSystem>().Error(); !fontError.empty()) {
    std::fprintf(stderr, "velumbra: %s\n", fontError.c_str());
    return AppResult::Failure;
  }
  SyncViewport(s);
  // The screen is read for a capture before it is shown.
  state::ScreenshotToImage::Capture = [device = s.device.get()](const std::filesystem::path& file) {
    return device->SavePng(file);
  };
  if (!s.level) app::StartGame(*s.world, {.devTools = s.options.dev});
  s.lastTicks = SDL_GetTicks64();
  s.due = Seconds();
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
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) s.device->Invalidate();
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

bool Done(const AppState& s) {
  return (s.options.seconds >= 0 && s.ran + 1e-9 >= s.options.seconds) ||
         (s.options.frames >= 0 && s.frames >= s.options.frames);
}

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
  ++s.frames;
  // The frame is drawn by the render step; read it before it is shown.
  if (Done(s)) return SaveShot(s);
  s.device->Present();
  if (s.options.headless) return AppResult::Continue;
  // Sleep until the next frame is due at the rate the game asks for.
  const double now = Seconds();
  if (s.started < 0) s.started = now;
  s.due = engine::NextFrameDue(s.due, now, engine::FramePeriod(s.world->GetTime().TargetFrameRate()));
  if (const double wait = s.due - Seconds(); wait > 0.001) SDL_Delay(uint32_t(wait * 1000));
  return AppResult::Continue;
}

void AppQuit(AppState& s) {
  if (s.started >= 0 && s.frames > 1) {
    const double shown = Seconds() - s.started;
    engine::Log::Info("shown " + std::to_string(s.frames) + " frames in " + std::to_string(shown) + " s (" +
                      std::to_string(double(s.frames - 1) / shown) + " a second)");
  }
  // The world's objects go before the painter and the device they draw with.
  if (s.world) s.world->Service<engine::RenderSystem>().Attach(nullptr);
  state::ScreenshotToImage::Capture = nullptr;
  s.world = nullptr;
  s.level.reset();
  engine::World::SetCurrent(nullptr);
  s.game.reset();
  s.painter.reset();
  s.device.reset();
  SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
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
