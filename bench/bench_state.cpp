// GameMode.Saving against the bare durable write of the same bytes (temporary
// file, flush, fsync, rename), in one run. Goal: Saving at most 1.5x the bare write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data_dir.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "state/game_mode.h"
#include "state/save_text.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder and a player state past its first frame, with a
// played-in record (a room's worth of items, some pictures bought).
struct SaveFixture {
  fs::path dir = fs::temp_directory_path() / ("velumbra-bench-state-" + std::to_string(::getpid()));
  engine::Harness harness;
  state::GameMode* game = nullptr;

  SaveFixture() {
    fs::remove_all(dir);
    engine::DataDir::Override(dir);
    engine::Prefs::Reload();
    engine::Log::SetQuiet(true);
    game = &harness.GetWorld().CreateObject("GameMode").AddComponent<state::GameMode>();
    harness.StepFrames(1);
    game->Level = 57;
    game->Coin = 1234;
    for (int i = 0; i < 24; ++i) (*game->UpgradeData)["Room_Item_" + std::to_string(i)] = i % 3;
    *game->ProfsIndexes = {1, 2, 5, 7};
    game->Saving();
  }
  ~SaveFixture() {
    engine::Prefs::Reload();
    engine::DataDir::Override({});
    fs::remove_all(dir);
  }
};

void BareWrite(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) || ::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

void BM_GameModeSaving(benchmark::State& st) {
  SaveFixture f;
  for (auto _ : st) {
    f.game->Coin += 1;
    f.game->Saving();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(state::WriteSaveText(*f.game->GameData).size()));
}
BENCHMARK(BM_GameModeSaving)->Unit(benchmark::kMicrosecond);

void BM_BareDurableWrite(benchmark::State& st) {
  SaveFixture f;
  const std::string text = state::WriteSaveText(*f.game->GameData);
  const std::string path = (f.dir / "bare.json").string();
  for (auto _ : st) BareWrite(path, text);
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond);

// The stored copy alone: the stored settings written through with the same
// text, as the save does before it returns.
void BM_StoredCopyOnly(benchmark::State& st) {
  SaveFixture f;
  const std::string text = state::WriteSaveText(*f.game->GameData);
  for (auto _ : st) engine::Prefs::SetString("PrefsSave", text);
}
BENCHMARK(BM_StoredCopyOnly)->Unit(benchmark::kMicrosecond);

// Both, alternating within one benchmark so that the disk's mood is shared;
// "ratio" is the goal's figure (at most 1.5).
void BM_SavingOverBareWrite(benchmark::State& st) {
  SaveFixture f;
  const std::string path = (f.dir / "bare.json").string();
  double saving = 0, bare = 0;
  for (auto _ : st) {
    f.game->Coin += 1;
    auto t0 = std::chrono::steady_clock::now();
    f.game->Saving();
    auto t1 = std::chrono::steady_clock::now();
    BareWrite(path, state::WriteSaveText(*f.game->GameData));
    auto t2 = std::chrono::steady_clock::now();
    saving += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  st.counters["saving_us"] = saving / double(st.iterations());
  st.counters["bare_us"] = bare / double(st.iterations());
  st.counters["ratio"] = bare > 0 ? saving / bare : 0;
}
BENCHMARK(BM_SavingOverBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
