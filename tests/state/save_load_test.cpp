/*
 * Runs the load and store of the save record against real files in a test folder. A store leaves
 * three things behind: the save file, the previous save file as backup, and a copy under
 * "PrefsSave" in the settings. A load tries them in that order, moves an unusable file aside, and
 * holds odd values to their range. Tests plant files or stored text, load, then compare the
 * record, the log lines and the files left on disk. The clock stands at 2025-03-01 21:00:00, which
 * the expected file names and heart times depend on.
 */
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
  // A new record's HeartTime is the current time, so this text equals a stored one only while the
  // test clock stands still.
  static std::string TextAt(int level, int coin = 0) { return state::WriteSaveText(AtLevel(level, coin)); }
  // Reads the settings from disk again, so a stored copy counts only if it got that far.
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
  // The stored copy and the save file hold the same text, byte for byte.
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), Read("SaveData.json"));
  // The first store has no earlier save file to keep, so no backup appears.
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
  // A third store shows that the backup moves along: level 4 replaces level 3 in it, so it stays
  // one store behind the save file.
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
  // Starts of the expected log lines, in order; their number must match exactly.
  std::vector<std::string> logged;
  int saveAfter;  // level of the save file afterwards; -1: no readable save file
  // GoogleTest prints a parameter through this when it finds it, so a failure shows the case's
  // name.
  friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
};

// Made before any test sets the clock: the heart time is put an hour before the tests' "now".
std::string Txt(int level) {
  SaveData r;
  r.Level = level;
  r.HeartTime = engine::DateTime::FromCivil(2025, 3, 1, 20, 0, 0, 0, engine::DateTimeKind::Local, state_test::kTehran);
  return state::WriteSaveText(r);
}
// The cases below keep only c_str() pointers into these strings, so they must live, unchanged, as
// long as the tests run.
const std::string kL3 = Txt(3), kL5 = Txt(5), kL0 = Txt(0), kL8 = Txt(8);

class SaveLoadFallbackTest : public SaveLoadTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SaveLoadFallbackTest, LoadsTheFirstUsableSource) {
  const auto& c = GetParam();
  // A null source is left absent, while "" creates an empty file; the load treats the two
  // differently, as only the empty one is logged and moved aside.
  if (c.save) Write("SaveData.json", c.save);
  if (c.backup) Write("SaveDataBak.bak", c.backup);
  if (c.stored) engine::Prefs::SetString("PrefsSave", c.stored);
  // Comes after the stored copy is set, so the load sees it as a new start would.
  Restart();

  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, c.level);
  std::vector<std::string> logged;
  for (const auto& line : engine::Log::Lines()) logged.push_back(line.text);
  // The loop below indexes both lists by one counter, so a difference in length must end the test
  // here.
  ASSERT_EQ(logged.size(), c.logged.size()) << ::testing::PrintToString(logged);
  for (size_t i = 0; i < logged.size(); ++i)
    EXPECT_EQ(logged[i].rfind(c.logged[i], 0), 0u) << logged[i];
  auto after = state::ReadSaveText(Read("SaveData.json"));
  // An absent or unreadable save file counts as -1, which keeps it apart from a real record at
  // level 0.
  EXPECT_EQ(after ? after.record->Level : -1, c.saveAfter);
}

const char* kMain = "[SaveLoad] Failed to load main save: ";
const char* kTryBackup = "[SaveLoad] Attempting to load from backup...";
const char* kBadBackup = "[SaveLoad] Failed to load backup save: ";
const char* kBadStored = "[SaveLoad] Stored copy is unreadable";
const char* kAside = "[SaveLoad] The unusable file ";

// The sources stand in the order save file, backup, stored copy. A load from the backup writes no
// save file, and a bad one has been moved aside, hence -1 afterwards. A stored copy or a new
// record is stored at once, hence 8 or 0. The "Attempting to load from backup" line appears only
// when a backup file exists, so OnlyStoredCopy logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Sources, SaveLoadFallbackTest,
    ::testing::Values(
        FallbackCase{"SaveFileWins", kL3.c_str(), kL5.c_str(), kL8.c_str(), 3, {}, 3},
        FallbackCase{"EmptySaveUsesBackup", "", kL5.c_str(), nullptr, 5, {kMain, kAside, kTryBackup}, -1},
        FallbackCase{"GarbageSaveUsesBackup", "{\"Level\": ", kL5.c_str(), nullptr, 5, {kMain, kAside, kTryBackup},
                     -1},
        FallbackCase{"MissingSaveUsesBackup", nullptr, kL5.c_str(), nullptr, 5, {kTryBackup}, -1},
        FallbackCase{"BothBrokenUseStoredCopy", "x", "y", kL8.c_str(), 8,
                     {kMain, kAside, kTryBackup, kBadBackup, kAside}, 8},
        FallbackCase{"OnlyStoredCopy", nullptr, nullptr, kL8.c_str(), 8, {}, 8},
        FallbackCase{"BrokenSaveNoOtherSource", "[]", nullptr, nullptr, 0, {kMain, kAside}, 0},
        // A stored copy that is no record: a new record, never that text on disk.
        FallbackCase{"UnreadableStoredCopy", "x", "y", "not json", 0,
                     {kMain, kAside, kTryBackup, kBadBackup, kAside, kBadStored}, 0},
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
  // With no save file in place there is nothing to rotate, so the level 5 backup outlives the
  // first store after a fallback.
  EXPECT_EQ(Read("SaveDataBak.bak"), kL5);
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(r));
}

TEST_F(SaveLoadTest, LevelZeroBackupIsReplacedByTheStoredCopy) {
  Write("SaveDataBak.bak", kL0);
  engine::Prefs::SetString("PrefsSave", kL8);
  EXPECT_EQ(SaveLoad::Load().Level, 8);
  // The later game goes into the file that was loaded, here the backup, and no save file is
  // created.
  EXPECT_EQ(Read("SaveDataBak.bak"), kL8);
  EXPECT_FALSE(Exists("SaveData.json"));
}

TEST_F(SaveLoadTest, DamagedSaveFileLoadsTheBackupAndSaysSo) {
  SaveLoad::Save(AtLevel(6, 40));
  SaveLoad::Save(AtLevel(7, 90));
  // Cut off in the middle of a member name, as a partly written file would be. The backup holds
  // level 6 from the first store.
  Write("SaveData.json", "{\"Level\": 7, \"Coi");
  Restart();
  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, 6);
  // The coins come from the backup too, so nothing of the damaged text is mixed in.
  EXPECT_EQ(r.Coin, 40);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Failed to load main save: "));
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Attempting to load from backup..."));
}

// A damaged member costs only itself: the save file stays the source, and two
// more saves still hold the player's progress.
TEST_F(SaveLoadTest, ABadMemberInTheSaveFileKeepsTheRestOfTheRecord) {
  SaveLoad::Save(AtLevel(40, 700));
  // Three members fail in different ways: a number too large for an int, a boolean where an
  // integer belongs, and text that is no date. Level and Gem are sound and must come through.
  Write("SaveData.json", R"({"Level": 45, "Coin": 99999999999, "HeartCount": true, "Gem": 9,
                             "HeartTime": "yesterday"})");
  Restart();
  SaveData r = SaveLoad::Load();
  EXPECT_EQ(r.Level, 45);
  EXPECT_EQ(r.Gem, 9);
  EXPECT_EQ(r.Coin, 0);
  EXPECT_EQ(r.HeartCount, 5);
  EXPECT_EQ(r.HeartTime, engine::WallClock::Now());
  for (const char* member : {"Coin is out of range", "HeartCount is not an integer", "HeartTime is not a date-time"})
    EXPECT_TRUE(engine::Log::Contains(std::string("[SaveLoad] SaveData.json: member ") + member +
                                      "; read as missing, its default kept"))
        << member;
  // Without this line in the log, the save file was accepted and the backup was not consulted.
  EXPECT_FALSE(engine::Log::Contains("Failed to load main save"));
  // The first store moves the damaged text into the backup and the second pushes it out of there,
  // so what loads below can only come from the record that was read.
  SaveLoad::Save(r);
  SaveLoad::Save(r);
  Restart();
  EXPECT_EQ(SaveLoad::Load().Level, 45);
  EXPECT_EQ(SaveLoad::Load().Gem, 9);
}

// Moved aside under a name no store touches, never deleted; a second one in
// the same second gets a name of its own.
TEST_F(SaveLoadTest, AnUnusableSaveFileIsKeptAsideThroughLaterSaves) {
  SaveLoad::Save(AtLevel(6));
  SaveLoad::Save(AtLevel(7));
  Write("SaveData.json", "{\"Level\": 7, \"Coi");
  EXPECT_EQ(SaveLoad::Load().Level, 6);
  // The suffix is the test clock's local date and time, to the second.
  const std::string first = "SaveData.json.unusable-20250301-210000";
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] The unusable file SaveData.json is kept as " + File(first).string()));
  EXPECT_EQ(Read(first), "{\"Level\": 7, \"Coi");
  EXPECT_FALSE(Exists("SaveData.json"));

  // The save file was moved away, so this store rotates nothing and the backup keeps level 6.
  SaveLoad::Save(AtLevel(8));
  Write("SaveData.json", "");
  EXPECT_EQ(SaveLoad::Load().Level, 6);  // the backup still holds level 6: no save file was rotated in
  // The clock has not moved, so the first name is taken and the second file gets "-2".
  EXPECT_TRUE(Exists(first + "-2"));
  // Three stores are enough to replace both the save file and the backup, yet neither file kept
  // aside may change.
  for (int i = 9; i < 12; ++i) SaveLoad::Save(AtLevel(i));
  EXPECT_EQ(Read(first), "{\"Level\": 7, \"Coi");
  EXPECT_EQ(Read(first + "-2"), "");
}

TEST_F(SaveLoadTest, ASaveFileOverTheSizeLimitIsRefusedUnreadAndKeptAside) {
  SaveLoad::Save(AtLevel(6));
  SaveLoad::Save(AtLevel(7));
  // Well-formed JSON, one byte over the limit.
  const std::string head = "{\"Level\": 99, \"UserName\": \"";
  // The head, the filler and the two closing characters add up to the limit plus one: the filler
  // is the limit less the head less 1, and the closing quote and brace add 2.
  std::string huge = head + std::string(state::kMaxSaveTextBytes - head.size() - 1, 'a') + "\"}";
  Write("SaveData.json", huge);
  ASSERT_EQ(huge.size(), state::kMaxSaveTextBytes + 1);
  // Level 99 would load if the text were parsed, so level 6 shows that size alone turned the file
  // away.
  EXPECT_EQ(SaveLoad::Load().Level, 6);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Failed to load main save: the file " + File("SaveData.json").string() +
                                    " is 1048577 bytes, over the limit of 1048576 bytes for a save record"));
  // The full length shows that the file was kept whole, not cut to the limit.
  EXPECT_EQ(Read("SaveData.json.unusable-20250301-210000").size(), huge.size());
}

// Values no player can have are held on load, whichever source gave them.
TEST_F(SaveLoadTest, ValuesNoPlayerCanHaveAreHeldOnLoad) {
  struct Case {
    const char* members;
    int level, hearts;
    double heartSecondsAgo;
    const char* warning;  // nullptr: none
  };
  // Cases without a HeartTime get 20:00, an hour before the test's now, hence 3600. A future time
  // is replaced by now, hence 0. The last two cases sit on the edges, with 0 and 5 hearts and a
  // time equal to now, and must pass without a warning.
  const Case cases[] = {
      {R"("Level": 3, "HeartCount": -3)", 3, 0, 3600, "[SaveLoad] HeartCount -3 is outside 0 to 5; 0 is used"},
      {R"("Level": 3, "HeartCount": 1000000000)", 3, 5, 3600,
       "[SaveLoad] HeartCount 1000000000 is outside 0 to 5; 5 is used"},
      {R"("Level": 3, "HeartCount": 6)", 3, 5, 3600, "[SaveLoad] HeartCount 6 is outside 0 to 5; 5 is used"},
      {R"("Level": 3, "HeartCount": -1)", 3, 0, 3600, "[SaveLoad] HeartCount -1 is outside 0 to 5; 0 is used"},
      {R"("Level": -5, "HeartCount": 2)", 0, 2, 3600, "[SaveLoad] Level -5 is below 0; 0 is used"},
      {R"("Level": 3, "HeartTime": "2025-03-03T21:00:00+03:30")", 3, 5, 0,
       "[SaveLoad] HeartTime 2025-03-03T21:00:00+03:30 is in the future; now is used"},
      {R"("Level": 3, "HeartCount": 0, "HeartTime": "2025-03-01T21:00:00+03:30")", 3, 0, 0, nullptr},
      {R"("Level": 3, "HeartCount": 5, "HeartTime": "2025-03-01T20:00:00+03:30")", 3, 5, 3600, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    for (const char* source : {"SaveData.json", "PrefsSave"}) {
      SCOPED_TRACE(source);
      // Each round starts from an empty folder, and the settings are reloaded after the wipe;
      // otherwise the stored copy of the round before would still be in memory.
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      Restart();
      engine::Log::Clear();
      const bool stored = std::string(source) == "PrefsSave";
      std::string text = std::string("{") + c.members;
      // A missing HeartTime would default to now, so a fixed one is added unless the case brings
      // its own.
      if (std::string(c.members).find("HeartTime") == std::string::npos)
        text += R"(, "HeartTime": "2025-03-01T20:00:00+03:30")";
      text += "}";
      if (stored) engine::Prefs::SetString("PrefsSave", text);
      else Write(source, text);

      SaveData r = SaveLoad::Load();
      EXPECT_EQ(r.Level, c.level);
      EXPECT_EQ(r.HeartCount, c.hearts);
      EXPECT_EQ(engine::WallClock::Now().SecondsSince(r.HeartTime), c.heartSecondsAgo);
      std::vector<std::string> logged;
      for (const auto& line : engine::Log::Lines()) logged.push_back(line.text);
      // Compares whole lines and their number, so a second warning or a changed wording fails as
      // well.
      EXPECT_EQ(logged, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
      if (stored) {
        // The stored copy is stored at once: what went to disk is held too.
        auto back = state::ReadSaveText(Read("SaveData.json"));
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(back.record->HeartCount, c.hearts);
        EXPECT_EQ(back.record->Level, c.level);
      }
    }
  }
}

// Root ignores file modes, so the store is made to fail by a directory
// standing where the temporary file goes.
TEST_F(SaveLoadTest, FailedStoreLeavesErrorLogAndFilesAsTheyWere) {
  // Two stores first, so that both a save file and a backup exist and can be seen to stay
  // unchanged.
  SaveLoad::Save(AtLevel(2));
  SaveLoad::Save(AtLevel(3));
  fs::create_directory(File("SaveData.json.tmp"));
  // Leaves only the failed store's output to be counted below.
  engine::Log::Clear();

  SaveLoad::Save(AtLevel(4));  // returns normally
  std::string log = Read("save_error.log");
  EXPECT_EQ(log.rfind("Save failed at 03/01/2025 21:00:00\n", 0), 0u) << log;
  EXPECT_NE(log.find("SaveData.json.tmp"), std::string::npos) << log;
  EXPECT_EQ(Read("SaveData.json"), TextAt(3));
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(2));
  // The stored copy is now one store ahead of the save file, at level 4 against 3.
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), TextAt(4));  // the stored copy is still written
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Save failed"));

  // The next store recreates the temporary file and removes it; the error log stays.
  fs::remove(File("SaveData.json.tmp"));
  SaveLoad::Save(AtLevel(5));
  EXPECT_EQ(Read("SaveData.json"), TextAt(5));
  // Level 4 never became the save file, so the store of level 5 rotates level 3 into the backup.
  EXPECT_EQ(Read("SaveDataBak.bak"), TextAt(3));
  EXPECT_FALSE(Exists("SaveData.json.tmp"));
  EXPECT_TRUE(Exists("save_error.log"));
}

}  // namespace
