// A store cut short at any of its file steps, as a killed process leaves it:
// the steps before the cut are on disk, none after it. The next start must
// find the last completed store or a newer one, whole.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_swap.h"
#include "state/save_load.h"
#include "state/save_text.h"
#include "state_test_env.h"

namespace {

namespace fs = std::filesystem;
using engine::FileStep;
using state::SaveData;
namespace SaveLoad = state::SaveLoad;

const char* StepName(FileStep s) {
  switch (s) {
    case FileStep::Create: return "create";
    case FileStep::Write: return "write";
    case FileStep::Flush: return "flush";
    case FileStep::Close: return "close";
    case FileStep::Swap: return "swap";
    case FileStep::Rename: return "rename";
    case FileStep::Link: return "link";
    case FileStep::Remove: return "remove";
    case FileStep::FlushFolder: return "flush folder";
  }
  return "?";
}

struct Step {
  FileStep step;
  std::string file, to;
  std::string data;  // what a write wrote
  [[nodiscard]] std::string Name() const {
    return std::string(StepName(step)) + " " + file + (to.empty() ? "" : " -> " + to);
  }
};

SaveData Record(int level, int coin, int gem = 0) {
  SaveData r;
  r.Level = level;
  r.Coin = coin;
  r.Gem = gem;
  return r;
}

class SaveKillTest : public state_test::StateTestEnv {
 protected:
  void TearDown() override {
    SaveLoad::Flush();
    engine::SetFileEventHook(nullptr);
    StateTestEnv::TearDown();
  }
  // Every step the stores take while `body` runs.
  std::vector<Step> StepsOf(const std::function<void()>& body) {
    std::vector<Step> steps;
    std::mutex m;
    engine::SetFileEventHook([&](const engine::FileEvent& e) {
      const std::lock_guard lock(m);
      steps.push_back({e.step, e.path.filename().string(), e.to.filename().string(), std::string(e.data)});
      return true;
    });
    body();
    SaveLoad::Flush();
    engine::SetFileEventHook(nullptr);
    return steps;
  }
  // Runs `body` as a process killed after its first `allowed` file steps:
  // every later step fails and changes nothing.
  void KilledAfter(size_t allowed, const std::function<void()>& body) {
    size_t taken = 0;
    engine::SetFileEventHook([&](const engine::FileEvent&) { return taken++ < allowed; });
    body();
    SaveLoad::Flush();
    engine::SetFileEventHook(nullptr);
  }
  // A new start: the stored settings come from the disk again.
  SaveData Restart() {
    engine::Prefs::Reload();
    engine::Log::Clear();
    return SaveLoad::Load();
  }
  void Fresh() {
    SaveLoad::Flush();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Prefs::Reload();
  }
  static size_t IndexOf(const std::vector<Step>& steps, FileStep step, const std::string& to) {
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].step == step && steps[i].to == to) return i;
    ADD_FAILURE() << "no " << StepName(step) << " into " << to;
    return steps.size();
  }
};

// One completed store before (so that a backup exists), one cut short. At
// level 0 the load takes a stored copy that differs from the save file: it
// must never be an older one.
class StoreKillTableTest : public SaveKillTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoreKillTableTest, AKillAtAnyStepLeavesTheLastCompletedStoreOrTheNewOne) {
  const int level = GetParam();
  const SaveData before = Record(level, 100), done = Record(level, 300), cut = Record(level, 500, 9);
  auto setUp = [&] {
    Fresh();
    Stored(before);
    Stored(done);
  };
  setUp();
  const std::vector<Step> steps = StepsOf([&] { SaveLoad::Save(cut); });
  ASSERT_GE(steps.size(), 8u);
  const size_t fileSwap = IndexOf(steps, FileStep::Swap, "SaveData.json");
  const size_t copySwap = IndexOf(steps, FileStep::Swap, "prefs.json");

  for (size_t allowed = 0; allowed <= steps.size(); ++allowed) {
    SCOPED_TRACE("killed at step " + std::to_string(allowed) + ": " +
                 (allowed < steps.size() ? steps[allowed].Name() : "none (the store ends)"));
    setUp();
    KilledAfter(allowed, [&] { SaveLoad::Save(cut); });
    const SaveData found = Restart();
    EXPECT_TRUE(found.Coin == done.Coin || found.Coin == cut.Coin) << "Coin " << found.Coin;
    if (allowed > fileSwap) {
      EXPECT_EQ(found.Coin, cut.Coin) << "the store was complete";
    }
    // At level 0 a stored copy newer than the save file is taken: never an older one.
    if (level == 0 && allowed > copySwap) {
      EXPECT_EQ(found.Coin, cut.Coin);
      EXPECT_EQ(found.Gem, cut.Gem);
    }
    EXPECT_EQ(found.Gem, found.Coin == cut.Coin ? cut.Gem : done.Gem) << "one record, never a mix";
    const auto onDisk = state::ReadSaveText(Read("SaveData.json"));
    ASSERT_TRUE(onDisk) << "the save file is whole: " << onDisk.error;
    // The start took a record; the next store goes through whatever the cut left behind.
    Stored(Record(level, 700));
    EXPECT_EQ(Restart().Coin, 700);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StoreKillTableTest, ::testing::Values(0, 5),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

// The order a store keeps: the stored copy is in place before the save file
// is swapped; the save file's text reaches the disk before the swap; the
// folder is flushed after the swap and the backup's rename.
TEST_F(SaveKillTest, AStorePutsTheStoredCopyFirstAndTheSaveFileOnDiskBeforeItsSwap) {
  Stored(Record(1, 1));
  const std::vector<Step> steps = StepsOf([] { SaveLoad::Save(Record(2, 2)); });
  auto at = [&](FileStep s, const std::string& file, const std::string& to = "") {
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].step == s && steps[i].file == file && steps[i].to == to) return i;
    ADD_FAILURE() << StepName(s) << " " << file << " is missing";
    return steps.size();
  };
  const size_t copyInPlace = at(FileStep::Swap, "prefs.json.tmp", "prefs.json");
  const size_t textFlushed = at(FileStep::Flush, "SaveData.json.tmp");
  const size_t fileSwapped = at(FileStep::Swap, "SaveData.json.tmp", "SaveData.json");
  const size_t backupKept = at(FileStep::Rename, "SaveData.json.tmp", "SaveDataBak.bak");
  const size_t folderFlushed = at(FileStep::FlushFolder, dir_.filename().string());
  EXPECT_LT(copyInPlace, fileSwapped);
  EXPECT_LT(textFlushed, fileSwapped);
  EXPECT_LT(fileSwapped, backupKept);
  EXPECT_LT(backupKept, folderFlushed);
  EXPECT_EQ(Read("SaveDataBak.bak"), state::WriteSaveText(Record(1, 1)));
}

// The writer takes saves while it writes: the newest waiting one wins, an
// older one is never written after a newer one, and the caller never waits.
class WriterTest : public SaveKillTest {
 protected:
  // Holds the writer at its first step until Release.
  void HoldTheWriter() {
    engine::SetFileEventHook([this](const engine::FileEvent& e) {
      std::unique_lock lock(m_);
      if (!held_) {
        held_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return released_; });
      }
      if (e.step == FileStep::Write && e.path.filename() == "SaveData.json.tmp") written_.emplace_back(e.data);
      return true;
    });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return held_; });
  }
  void Release() {
    {
      const std::lock_guard lock(m_);
      released_ = true;
    }
    cv_.notify_all();
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool held_ = false, released_ = false;
  std::vector<std::string> written_;
};

TEST_F(WriterTest, SavesArrivingWhileItWritesLeaveOnlyTheNewestAndNeverAnOlderAfterIt) {
  Stored(Record(3, 0));
  HoldTheWriter();
  const uint64_t handedBefore = SaveLoad::SavesHandedOver();
  SaveLoad::Save(Record(4, 40));
  WaitUntilHeld();  // the writer is in the middle of level 4's store
  for (int level = 5; level <= 9; ++level) SaveLoad::Save(Record(level, level * 10));  // returns at once
  EXPECT_EQ(SaveLoad::SavesHandedOver(), handedBefore + 6);
  Release();
  SaveLoad::Flush();
  engine::SetFileEventHook(nullptr);
  EXPECT_EQ(written_, (std::vector<std::string>{state::WriteSaveText(Record(4, 40)), state::WriteSaveText(Record(9, 90))}));
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(Record(9, 90)));
  EXPECT_EQ(Read("SaveDataBak.bak"), state::WriteSaveText(Record(4, 40)));
  EXPECT_EQ(state_test::SavedStoredCopy(), state::WriteSaveText(Record(9, 90)));
  EXPECT_EQ(Restart().Level, 9);
}

// The kill table against the writer: a save handed over while another is
// written, the two stores cut short at every step.
TEST_F(SaveKillTest, AKillAtAnyStepOfTwoStoresBackToBackLeavesTheLastCompletedOrANewerOne) {
  auto setUp = [&] {
    Fresh();
    Stored(Record(0, 100));
  };
  // Store 200 is held at its first step until 400 is handed over; `allow`
  // says whether the n-th step goes through.
  auto twoStores = [](const std::function<bool(const engine::FileEvent&)>& allow) {
    std::mutex m;
    std::condition_variable cv;
    bool go = false, held = false;
    engine::SetFileEventHook([&](const engine::FileEvent& e) {
      std::unique_lock lock(m);
      if (!held) {
        held = true;
        cv.notify_all();
        cv.wait(lock, [&] { return go; });
      }
      return allow(e);
    });
    SaveLoad::Save(Record(0, 200));
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return held; });
    }
    SaveLoad::Save(Record(0, 400, 9));
    {
      const std::lock_guard lock(m);
      go = true;
    }
    cv.notify_all();
    SaveLoad::Flush();
    engine::SetFileEventHook(nullptr);
  };
  setUp();
  std::vector<Step> steps;
  twoStores([&](const engine::FileEvent& e) {
    steps.push_back({e.step, e.path.filename().string(), e.to.filename().string(), {}});
    return true;
  });
  std::vector<size_t> swaps;
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].step == FileStep::Swap && steps[i].to == "SaveData.json") swaps.push_back(i);
  ASSERT_EQ(swaps.size(), 2u) << "both stores were written";

  for (size_t allowed = 0; allowed <= steps.size(); ++allowed) {
    SCOPED_TRACE("killed at step " + std::to_string(allowed) + ": " +
                 (allowed < steps.size() ? steps[allowed].Name() : "none"));
    setUp();
    size_t taken = 0;
    twoStores([&](const engine::FileEvent&) { return taken++ < allowed; });
    const SaveData found = Restart();
    const int lastCompleted = allowed > swaps[1] ? 400 : allowed > swaps[0] ? 200 : 100;
    EXPECT_GE(found.Coin, lastCompleted) << "never older than the last completed store";
    EXPECT_TRUE(found.Coin == 100 || found.Coin == 200 || found.Coin == 400) << found.Coin;
    EXPECT_EQ(found.Gem, found.Coin == 400 ? 9 : 0) << "one record, never a mix";
  }
}

}  // namespace
