// Generating one board, as the level scene does on its first frame.
// Goal: under 50 microseconds a board on one core.
#include <benchmark/benchmark.h>

#include "board/board_generator.h"
#include "engine/random.h"

namespace {

// The level with the most items on its board.
int LargestLevel() {
  const auto rows = board::ShelfPosInScreen::LevelInfo();
  int largest = 0;
  for (int level = 0; level < static_cast<int>(rows.size()); ++level)
    if (rows[level].UniItem > rows[largest].UniItem) largest = level;
  return largest;
}

void GenerateBoard(benchmark::State& state, int level) {
  const board::BoardGenerator generator({1080, 1920});
  engine::Random::Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(generator.Build(level));
  state.SetLabel("level " + std::to_string(level));
}

void BM_Level169(benchmark::State& state) { GenerateBoard(state, 169); }
void BM_LargestLevel(benchmark::State& state) { GenerateBoard(state, LargestLevel()); }

BENCHMARK(BM_Level169)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
