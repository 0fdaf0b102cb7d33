// The game's start-up as the app runs it, on the real clock, each in a fresh
// process: a headless 540 x 960 device, the world and the start-up scene,
// frames paced at 60 a second until the start-up cover has lifted off the home.
// Goals: first frame (from making the world to the end of the first step
// that draws something) under 50 ms; the home interactive (cover gone) less than 100 ms after the
// time the cover's own sequence takes on the test clock; a start on the data
// folder an earlier start left no slower than one on a fresh folder
// (second_over_first at most 1.0); the process's peak resident memory on
// the home under 56 MB.
#include <benchmark/benchmark.h>
#include "bench/fresh_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/game_scenes.h"
#include "engine/audio_device.h"
#include "engine/data_dir.h"
#include "engine/frame_pacer.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/presentation.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/world.h"
#include "state/scene_controller.h"
#include "state/transition_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

bool HomeInteractive(engine::World& world) {
  return world.IsSceneLoaded(state::kDecorScene) && world.Find("Splash") == nullptr &&
         !state::TransitionScreen::IsTransiting();
}

// Game seconds from the start to the cover lifting, stepped in exact frames.
double CoverSeconds() {
  engine::Harness harness;
  engine::InstallPresentation(harness.GetWorld());
  app::StartGame(harness.GetWorld());
  harness.StepUntil([&] { return HomeInteractive(harness.GetWorld()); }, 60 * 10);
  return harness.GetWorld().GetTime().Now();
}

struct Figures {
  double firstFrame = 0, interactive = 0;  // seconds from making the world
  double peakMb = 0;                       // the process's peak resident memory
};

// One start-up as the app runs it, from making the world until the cover has lifted.
Figures StartUp() {
  Figures f;
  auto device = engine::RenderDevice::Create({.width = 540, .height = 960, .headless = true}).device;
  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto world = std::make_unique<engine::World>();
  engine::World::SetCurrent(world.get());
  engine::InstallPresentation(*world);
  engine::Viewport view;
  view.deviceWidth = device->Width();
  view.deviceHeight = device->Height();
  world->Service<engine::ScreenSpace>().SetViewport(view);
  engine::Painter painter(*device, view);
  world->Service<engine::RenderSystem>().Attach(&painter);
  app::StartGame(*world);
  double last = seconds(), due = last;
  while (!HomeInteractive(*world) && seconds() < 10) {
    const double now = seconds();
    world->Step(now - last);
    last = now;
    device->Present();
    if (f.firstFrame == 0 && world->Service<engine::RenderSystem>().LastDrawCount() > 0) f.firstFrame = seconds();
    due = engine::NextFrameDue(due, seconds(), engine::FramePeriod(world->GetTime().TargetFrameRate()));
    std::this_thread::sleep_for(std::chrono::duration<double>(due - seconds()));
  }
  f.interactive = HomeInteractive(*world) ? seconds() : 0;  // 0: it never got there
  // A second of the home as the player first sees it.
  const double until = seconds() + 1;
  while (seconds() < until) {
    const double now = seconds();
    world->Step(now - last);
    last = now;
    device->Present();
    due = engine::NextFrameDue(due, seconds(), engine::FramePeriod(world->GetTime().TargetFrameRate()));
    std::this_thread::sleep_for(std::chrono::duration<double>(due - seconds()));
  }
  world->Service<engine::RenderSystem>().Attach(nullptr);
  engine::World::SetCurrent(nullptr);
  return f;
}

// A start-up in a fresh process: every picture, glyph and sound is made
// from nothing, as when the player opens the game.
Figures ColdStartUp() {
  return bench::InFreshProcess([] {
    Figures f = StartUp();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    f.peakMb = double(usage.ru_maxrss) / 1024.0;
    return f;
  });
}

struct Totals {
  double firstFrame = 0, interactive = 0, peakMb = 0;
  bool failed = false;
  void Add(const Figures& f) {
    failed = failed || f.interactive <= 0;
    firstFrame += f.firstFrame;
    interactive += f.interactive;
    peakMb = std::max(peakMb, f.peakMb);
  }
};

// Each round starts once on a fresh data folder and once more on the folder
// that start left, as a player's first and second opening of the game.
void BM_StartUp(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
  const auto dir = std::filesystem::temp_directory_path() / ("velumbra-bench-startup-" + std::to_string(::getpid()));
  engine::DataDir::Override(dir);
  Totals first, second;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    first.Add(ColdStartUp());
    second.Add(ColdStartUp());
  }
  const double cover = bench::InFreshProcess(CoverSeconds);
  std::filesystem::remove_all(dir);
  engine::DataDir::Override({});
  if (cover <= 0 || first.failed || second.failed) {
    state.SkipWithError("a start-up did not reach the home");
    return;
  }
  const double n = double(state.iterations());
  state.counters["first_frame_ms"] = first.firstFrame / n * 1000;
  state.counters["cover_s"] = cover;
  state.counters["interactive_after_cover_ms"] = (first.interactive / n - cover) * 1000;
  state.counters["second_interactive_after_cover_ms"] = (second.interactive / n - cover) * 1000;
  state.counters["second_over_first"] = second.interactive / first.interactive;
  state.counters["peak_rss_mb"] = std::max(first.peakMb, second.peakMb);
}
BENCHMARK(BM_StartUp)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
