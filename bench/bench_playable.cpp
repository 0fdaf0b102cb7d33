// Frames of the busiest level (most shelves, baskets and paid shelves) during
// a cascade of clears with bursts and coin and cube flights, updated and drawn
// by the software renderer at 540 x 960.
// Goal: under 4 ms a frame. The peak resident memory is reported as a counter;
// draw:0 runs the same frames without drawing, to tell update from drawing;
// pointer:1 leaves a pointer at rest over the board, as a phone's last touch does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "board/item_id.h"
#include "board/level_session.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"

namespace {

int BusiestLevel() {
  const auto rows = board::ShelfPosInScreen::LevelInfo();
  int busiest = 0;
  auto pieces = [&](int l) { return rows[size_t(l)].ShelfCount + rows[size_t(l)].Basket + rows[size_t(l)].AdShelf; };
  for (int level = 1; level < static_cast<int>(rows.size()); ++level)
    if (pieces(level) > pieces(busiest)) busiest = level;
  return busiest;
}

// Every open shelf gets three stacked triples, some carrying cubes, and is tested.
void StartCascade(board::LevelSession& session) {
  int kind = 0;
  for (board::Shelf* s : session.Shelves()) {
    if (!s->GetObject().CompareTag("MainShelf")) continue;
    std::vector<int> list;
    for (int row = 0; row < 3; ++row, ++kind) {
      const int k = kind % 80;
      list.insert(list.end(), {board::CubeItem(k), k, k});
    }
    s->SetItemList(list);
    s->HandleItemChange(true);
  }
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_CascadeFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const int level = BusiestLevel();
  engine::DeviceResult made = engine::RenderDevice::Create({.width = 540, .height = 960, .headless = true});
  if (!made.device) {
    state.SkipWithError(made.error.c_str());
    return;
  }
  board::LevelSession session({.level = level, .seed = 1});
  engine::World& world = session.GetWorld();
  engine::Viewport viewport;
  viewport.deviceWidth = 540;
  viewport.deviceHeight = 960;
  world.Service<engine::ScreenSpace>().SetViewport(viewport);
  engine::Painter painter(*made.device, viewport);
  auto& render = world.Service<engine::RenderSystem>();
  if (state.range(0) != 0) render.Attach(&painter);
  if (state.range(1) != 0) session.MoveTo({0, 0});  // a pointer resting over the board
  StartCascade(session);
  int frames = 0;
  for (auto _ : state) {
    world.Step(engine::kFrameSeconds);
    if (++frames % 150 == 0) {
      state.PauseTiming();
      StartCascade(session);
      state.ResumeTiming();
    }
  }
  render.Attach(nullptr);
  state.counters["peak_MB"] = PeakMegabytes();
  state.SetLabel("level " + std::to_string(level));
}

BENCHMARK(BM_CascadeFrame)
    ->ArgNames({"draw", "pointer"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
