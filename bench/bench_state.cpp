// The save, from the frame's side and from the disk's. Goals:
//   - the frame waits under 0.5 ms for a save (GameMode.Saving returns once
//     the text is handed to the writer): "frame_us" and "worst_frame_us";
//   - a save costs at most 1.1x the bare durable write of the same bytes
//     (temporary file, write, fsync, rename, the folder's fsync): "ratio".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/data_dir.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "state/game_mode.h"
#include "state/save_load.h"
#include "state/save_text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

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
    state::SaveLoad::Flush();
  }
  ~SaveFixture() {
    state::SaveLoad::Flush();
    engine::Prefs::Reload();
    engine::DataDir::Override({});
    fs::remove_all(dir);
  }
};

// What any durable whole-file write costs at the least.
void BareWrite(const fs::path& folder, const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) || ::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0) std::abort();
  ::close(dirFd);
}

// The frame's wait: Saving alone, once a frame (16 ms apart), with the writer
// still busy with the last save (arg 1: saves come faster than the disk
// takes them) or idle (arg 0).
void BM_SavingFrameWait(benchmark::State& st) {
  SaveFixture f;
  const bool writerBusy = st.range(0) != 0;
  double worst = 0, total = 0;
  for (auto _ : st) {
    f.game->Coin += 1;
    const auto t0 = Clock::now();
    f.game->Saving();
    const double us = Micros(t0, Clock::now());
    worst = std::max(worst, us);
    total += us;
    st.PauseTiming();
    if (writerBusy) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    else state::SaveLoad::Flush();
    st.ResumeTiming();
  }
  st.counters["frame_us"] = total / double(st.iterations());
  st.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_SavingFrameWait)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The part of the frame's wait that makes the text.
void BM_SaveText(benchmark::State& st) {
  SaveFixture f;
  for (auto _ : st) benchmark::DoNotOptimize(state::WriteSaveText(*f.game->GameData));
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

void BM_BareDurableWrite(benchmark::State& st) {
  SaveFixture f;
  const std::string text = state::WriteSaveText(*f.game->GameData);
  const std::string path = (f.dir / "bare.json").string();
  for (auto _ : st) BareWrite(f.dir, path, text);
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond);

// The stored copy alone: the stored settings written through with the same
// text, as the writer does before the save file.
void BM_StoredCopyOnly(benchmark::State& st) {
  SaveFixture f;
  const std::string text = state::WriteSaveText(*f.game->GameData);
  for (auto _ : st) engine::Prefs::SetString("PrefsSave", text);
}
BENCHMARK(BM_StoredCopyOnly)->Unit(benchmark::kMicrosecond);

// A whole save (handed over and written: stored copy, save file, backup,
// folder) against the bare durable write of its bytes, alternating within one
// benchmark so that the disk's mood is shared; "ratio" is the goal's figure.
void BM_SaveOverBareWrite(benchmark::State& st) {
  SaveFixture f;
  const std::string path = (f.dir / "bare.json").string();
  double saving = 0, bare = 0;
  for (auto _ : st) {
    f.game->Coin += 1;
    const auto t0 = Clock::now();
    f.game->Saving();
    state::SaveLoad::Flush();
    const auto t1 = Clock::now();
    BareWrite(f.dir, path, state::WriteSaveText(*f.game->GameData));
    const auto t2 = Clock::now();
    saving += Micros(t0, t1);
    bare += Micros(t1, t2);
  }
  st.counters["save_us"] = saving / double(st.iterations());
  st.counters["bare_us"] = bare / double(st.iterations());
  st.counters["ratio"] = bare > 0 ? saving / bare : 0;
}
BENCHMARK(BM_SaveOverBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
