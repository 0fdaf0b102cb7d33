// The game's real scenes, started as the app starts them and stepped at
// 1/60 s, drawn headless by the software renderer at 540 x 960 and
// 1080 x 1920, each run in a fresh process. Per scene: the median, p95 and
// worst frame (wall time of one step and its present; worst_cpu_ms is the
// main thread's CPU time in that frame, the rest of it waited, as on a
// save's fsync; max_cpu_ms the most CPU time any frame took), and the
// pixels redrawn a frame (mean, and as a share of the screen).
//   win:      from the level's last clear until the finish panel takes taps
//   level6:   10 s of level 6 with the wand's first-use tip over the board
//   level169: 10 s of level 169 left alone
//   home:     10 s of the home with every item of its largest room bought,
//             and the process's peak resident memory (peak_rss_mb)
// Goals: win worst < 8 ms at both sizes; at 1080 x 1920 level 6 median
// < 2 ms and worst < 8 ms, level 169 median < 2 ms and p95 < 4 ms.
// VELUMBRA_BENCH_SHOTS=DIR writes the last frame of each run as a PNG there.
#include <benchmark/benchmark.h>
#include "bench/fresh_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "state/save_data.h"
#include "state/save_load.h"
#include "tools/game_moments.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Scene { Win, Level6, Level169, Home };

constexpr int kWinLevel = 20;  // past level 9: the award shows the cube counter too
constexpr int kIdleFrames = 600;

struct Figures {
  bool ok = false;
  int frames = 0, worstFrame = 0;
  double median = 0, p95 = 0, worst = 0, worstCpu = 0, busiest = 0;  // ms
  double redrawn = 0, screenShare = 0;                  // pixels a frame, mean
  double peakRssMb = 0;
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class SceneRun {
 public:
  SceneRun(int width, int height) {
    device_ = engine::RenderDevice::Create({.width = width, .height = height, .headless = true}).device;
    engine::World::SetCurrent(world_.get());
    engine::InstallPresentation(*world_);
    engine::Viewport view;
    view.deviceWidth = device_->Width();
    view.deviceHeight = device_->Height();
    world_->Service<engine::ScreenSpace>().SetViewport(view);
    painter_ = std::make_unique<engine::Painter>(*device_, view);
    world_->Service<engine::RenderSystem>().Attach(painter_.get());
  }
  ~SceneRun() {
    world_->Service<engine::RenderSystem>().Attach(nullptr);
    engine::World::SetCurrent(nullptr);
  }

  tools::GameMoments& Game() { return game_; }
  void Record(bool on) { recording_ = on; }

  void Frame() {
    const auto start = Clock::now();
    const double cpu = ThreadCpuSeconds();
    world_->Step(engine::kFrameSeconds);
    device_->Present();
    if (!recording_) return;
    wall_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    cpu_.push_back((ThreadCpuSeconds() - cpu) * 1000);
    redrawn_.push_back(device_->LastRedrawnPixels());
  }

  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("VELUMBRA_BENCH_SHOTS"))
      (void)device_->SavePng(std::filesystem::path(dir) / (name + ".png"));
  }

  [[nodiscard]] Figures Result() const {
    Figures f;
    f.frames = int(wall_.size());
    if (wall_.empty()) return f;
    std::vector<double> sorted = wall_;
    std::sort(sorted.begin(), sorted.end());
    f.median = sorted[sorted.size() / 2];
    f.p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    const auto worst = std::max_element(wall_.begin(), wall_.end());
    f.worst = *worst;
    f.worstFrame = int(worst - wall_.begin());
    f.worstCpu = cpu_[size_t(f.worstFrame)];
    f.busiest = *std::max_element(cpu_.begin(), cpu_.end());
    double sum = 0;
    for (int px : redrawn_) sum += px;
    f.redrawn = sum / double(redrawn_.size());
    f.screenShare = f.redrawn / (double(device_->Width()) * device_->Height());
    f.ok = true;
    return f;
  }

 private:
  std::unique_ptr<engine::RenderDevice> device_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
  std::unique_ptr<engine::Painter> painter_;
  tools::GameMoments game_{*world_, [this] { Frame(); }};
  bool recording_ = false;
  std::vector<double> wall_, cpu_;
  std::vector<int> redrawn_;
};

Figures Run(Scene scene, int width, int height) {
  engine::Log::SetQuiet(true);
  engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
  engine::WallClock::SetFakeLocal(2026, 12, 27, 12, 0, 0, 0);
  // On the real disk, as a phone's: a save's fsync costs what it costs.
  const auto dir = std::filesystem::temp_directory_path() / ("velumbra-bench-scenes-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::DataDir::Override(dir);
  engine::Prefs::Reload();
  state::SaveData record =
      tools::PlayerAt(scene == Scene::Level6 ? 6 : scene == Scene::Level169 ? 169 : kWinLevel);
  if (scene == Scene::Home) tools::FillLargestRoom(record);
  state::SaveLoad::Save(record);

  Figures f;
  {
    SceneRun run(width, height);
    tools::GameMoments& game = run.Game();
    bool ok = game.StartHome();
    const char* name = "home";
    switch (scene) {
      case Scene::Home:
        run.Record(true);
        game.Frames(kIdleFrames);
        break;
      case Scene::Level6:
      case Scene::Level169:
        name = scene == Scene::Level6 ? "level6" : "level169";
        ok = ok && game.EnterLevel();
        run.Record(ok);
        if (ok) game.Frames(kIdleFrames);
        break;
      case Scene::Win:
        name = "win";
        ok = ok && game.EnterLevel();
        game.Frames(60);
        ok = ok && game.LastClear();
        run.Record(ok);
        ok = ok && game.FramesUntil([&] { return game.FinishPanelTakesTaps(); }, 60 * 20);
        break;
    }
    run.Shot(std::string(name) + "-" + std::to_string(width) + "x" + std::to_string(height));
    f = run.Result();
    f.ok = f.ok && ok;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  f.peakRssMb = double(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(dir);
  return f;
}

// Every run starts from nothing, as the player's game does: no picture,
// glyph or sound made before.
Figures RunInFreshProcess(Scene scene, int width, int height) {
  return bench::InFreshProcess([=] { return Run(scene, width, height); });
}

void BM_Scene(benchmark::State& state, Scene scene) {
  const int width = int(state.range(0)), height = int(state.range(1));
  Figures f;
  for (auto _ : state) f = RunInFreshProcess(scene, width, height);
  if (!f.ok) {
    state.SkipWithError("the scene did not reach its end (see VELUMBRA_BENCH_SHOTS)");
    return;
  }
  state.counters["frames"] = f.frames;
  state.counters["median_ms"] = f.median;
  state.counters["p95_ms"] = f.p95;
  state.counters["worst_ms"] = f.worst;
  state.counters["worst_cpu_ms"] = f.worstCpu;
  state.counters["max_cpu_ms"] = f.busiest;
  state.counters["worst_at"] = f.worstFrame;
  state.counters["redrawn_px"] = f.redrawn;
  state.counters["redrawn_share"] = f.screenShare;
  if (scene == Scene::Home) state.counters["peak_rss_mb"] = f.peakRssMb;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Scene, win, Scene::Win)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Scene, level6, Scene::Level6)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Scene, level169, Scene::Level169)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Scene, home, Scene::Home)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
