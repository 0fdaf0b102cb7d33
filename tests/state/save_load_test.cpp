#include "state/save_load.h"

#include <gtest/gtest.h>

#include "state/save_text.h"
#include "state_test_env.h"

namespace {

namespace fs = std::filesystem;
using state::SaveData;
namespace SaveLoad = state::SaveLoad;

class SaveLoadTest : public state_test::StateTestEnv {
 protected:
  static SaveData AtLevel(int level, int coin = 0) {
    SaveData r;
    r.Level = level;
    r.Coin = coin;
    return r;
  }
  static std::string TextAt(int level, int coin = 0) { return state::WriteSaveText(AtLevel(level, coin)); }
  void Restart() { engine::Prefs::Reload(); }
};

TEST_F(SaveLoadTest, PathsLieInTheDataFolder) {
  EXPECT_EQ(SaveLoad::GetPath(), (dir_ / "SaveData.json").string());
  EXPECT_EQ(SaveLoad::GetPathOld(), dir_.string() + "/SaveData.zrq");
}

TEST_F(SaveLoadTest, NothingStoredGivesANewRecordStoredAtOnce) {
  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, 0);
  EXPECT_EQ(r.HeartCount, 5);
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(r));
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), Read("SaveData.json"));
  EXPECT_FALSE(Exists("SaveDataBak.bak"));
  EXPECT_FALSE(Exists("SaveData.json.tmp"));
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SaveLoadTest, TwoStoresLeaveTheFirstAsBackup) {
  SaveLoad::Save(AtLevel(3));
  SaveLoad::Save(AtLevel(4));
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(3));
  EXPECT_EQ(Read("SaveData.json"), TextAt(4));
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), TextAt(4));
  SaveLoad::Save(AtLevel(5));
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(4));
  EXPECT_EQ(Read("SaveData.json"), TextAt(5));
  Restart();
  EXPECT_EQ(SaveLoad::Load().Level, 5);
}

// Each case sets up the files and the stored copy, loads, and checks what
// came back, what was logged and what the files hold afterwards.
struct FallbackCase {
  const char* name;
  const char* save;    // nullptr: absent
  const char* backup;  // nullptr: absent
  const char* stored;  // nullptr: no "PrefsSave"
  int level;           // of the record loaded
  std::vector<std::string> logged;
  int saveAfter;  // level of the save file afterwards; -1: no readable save file
  friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
};

std::string Txt(int level) { return state::WriteSaveText([&] { SaveData r; r.Level = level; return r; }()); }
const std::string kL3 = Txt(3), kL5 = Txt(5), kL0 = Txt(0), kL8 = Txt(8);

class SaveLoadFallbackTest : public SaveLoadTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SaveLoadFallbackTest, LoadsTheFirstUsableSource) {
  const auto& c = GetParam();
  if (c.save) Write("SaveData.json", c.save);
  if (c.backup) Write("SaveDataBak.bak", c.backup);
  if (c.stored) engine::Prefs::SetString("PrefsSave", c.stored);
  Restart();

  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, c.level);
  std::vector<std::string> logged;
  for (const auto& line : engine::Log::Lines()) logged.push_back(line.text);
  ASSERT_EQ(logged.size(), c.logged.size()) << ::testing::PrintToString(logged);
  for (size_t i = 0; i < logged.size(); ++i)
    EXPECT_EQ(logged[i].rfind(c.logged[i], 0), 0u) << logged[i];
  auto after = state::ReadSaveText(Read("SaveData.json"));
  EXPECT_EQ(after ? after.record->Level : -1, c.saveAfter);
}

const char* kMain = "[SaveLoad] Failed to load main save: ";
const char* kTryBackup = "[SaveLoad] Attempting to load from backup...";
const char* kBadBackup = "[SaveLoad] Failed to load backup save: ";
const char* kBadStored = "[SaveLoad] Stored copy is unreadable";

INSTANTIATE_TEST_SUITE_P(
    Sources, SaveLoadFallbackTest,
    ::testing::Values(
        FallbackCase{"SaveFileWins", kL3.c_str(), kL5.c_str(), kL8.c_str(), 3, {}, 3},
        FallbackCase{"EmptySaveUsesBackup", "", kL5.c_str(), nullptr, 5, {kMain, kTryBackup}, -1},
        FallbackCase{"GarbageSaveUsesBackup", "{\"Level\": ", kL5.c_str(), nullptr, 5, {kMain, kTryBackup}, -1},
        FallbackCase{"MissingSaveUsesBackup", nullptr, kL5.c_str(), nullptr, 5, {kTryBackup}, -1},
        FallbackCase{"BothBrokenUseStoredCopy", "x", "y", kL8.c_str(), 8, {kMain, kTryBackup, kBadBackup},
                     8},
        FallbackCase{"OnlyStoredCopy", nullptr, nullptr, kL8.c_str(), 8, {}, 8},
        FallbackCase{"BrokenSaveNoOtherSource", "[]", nullptr, nullptr, 0, {kMain}, 0},
        // A stored copy that is no record: a new record, never that text on disk.
        FallbackCase{"UnreadableStoredCopy", "x", "y", "not json", 0, {kMain, kTryBackup, kBadBackup, kBadStored},
                     0},
        // The level-0 rule: a save at level 0 gives way to a later stored game.
        FallbackCase{"LevelZeroTakesStoredCopy", kL0.c_str(), nullptr, kL8.c_str(), 8, {}, 8},
        FallbackCase{"LevelZeroSameTextChangesNothing", kL0.c_str(), nullptr, kL0.c_str(), 0, {}, 0},
        FallbackCase{"LevelZeroUnreadableStoredCopyKeepsSave", kL0.c_str(), nullptr, "{{", 0, {kBadStored},
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadTest, AStoreWithoutASaveFileKeepsTheBackup) {
  Write("SaveDataBak.bak", kL5);
  SaveData r = SaveLoad::Load();
  ASSERT_EQ(r.Level, 5);
  r.Level = 6;
  SaveLoad::Save(r);
  EXPECT_EQ(Read("SaveDataBak.bak"), kL5);
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(r));
}

TEST_F(SaveLoadTest, LevelZeroBackupIsReplacedByTheStoredCopy) {
  Write("SaveDataBak.bak", kL0);
  engine::Prefs::SetString("PrefsSave", kL8);
  EXPECT_EQ(SaveLoad::Load().Level, 8);
  EXPECT_EQ(Read("SaveDataBak.bak"), kL8);
  EXPECT_FALSE(Exists("SaveData.json"));
}

TEST_F(SaveLoadTest, DamagedSaveFileLoadsTheBackupAndSaysSo) {
  SaveLoad::Save(AtLevel(6, 40));
  SaveLoad::Save(AtLevel(7, 90));
  Write("SaveData.json", "{\"Level\": 7, \"Coi");
  Restart();
  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, 6);
  EXPECT_EQ(r.Coin, 40);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Failed to load main save: "));
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Attempting to load from backup..."));
}

// Root ignores file modes, so the store is made to fail by a directory
// standing where the temporary file goes.
TEST_F(SaveLoadTest, FailedStoreLeavesErrorLogAndFilesAsTheyWere) {
  SaveLoad::Save(AtLevel(2));
  SaveLoad::Save(AtLevel(3));
  fs::create_directory(File("SaveData.json.tmp"));
  engine::Log::Clear();

  SaveLoad::Save(AtLevel(4));  // returns normally
  std::string log = Read("save_error.log");
  EXPECT_EQ(log.rfind("Save failed at 03/01/2025 21:00:00\n", 0), 0u) << log;
  EXPECT_NE(log.find("SaveData.json.tmp"), std::string::npos) << log;
  EXPECT_EQ(Read("SaveData.json"), TextAt(3));
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(2));
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), TextAt(4));  // the stored copy is still written
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Save failed"));

  // The next store recreates the temporary file and removes it; the error log stays.
  fs::remove(File("SaveData.json.tmp"));
  SaveLoad::Save(AtLevel(5));
  EXPECT_EQ(Read("SaveData.json"), TextAt(5));
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(3));
  EXPECT_FALSE(Exists("SaveData.json.tmp"));
  EXPECT_TRUE(Exists("save_error.log"));
}

}  // namespace
