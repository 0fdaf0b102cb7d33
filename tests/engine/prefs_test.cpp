/*
 * Checks that settings written through the static Prefs calls come back from prefs.json with their
 * types, and that a bad file or value yields fallbacks instead of a failure. Each test runs in a
 * fresh scratch folder. Reload stands for a restart: it drops what is in memory, so later reads
 * show what reached the disk. Tests of a bad file put it in place by hand and then call Reload.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  // The folder is switched before Reload so that no settings from elsewhere are read, and the log
  // is cleared last so that a test finds only its own messages.
  void SetUp() override {
    dir_ = engine::testing::FreshTestDir("prefs");
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Prefs::Reload();
    engine::DataDir::Override({});
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
  engine::Prefs::SetString("name", "بازیکن");
  engine::Prefs::SetInt("level", 12);
  engine::Prefs::SetFloat("volume", 0.25f);
  engine::Prefs::Reload();  // as a new start of the game would
  EXPECT_EQ(engine::Prefs::GetString("name"), "بازیکن");
  EXPECT_EQ(engine::Prefs::GetInt("level"), 12);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
  // Asked as another type, a key gives the fallback.
  EXPECT_EQ(engine::Prefs::GetInt("name", -1), -1);
  EXPECT_EQ(engine::Prefs::GetString("missing", "x"), "x");
}

TEST_F(PrefsTest, DeleteKeyIsStoredAtOnce) {
  engine::Prefs::SetInt("a", 1);
  engine::Prefs::SetInt("b", 2);
  engine::Prefs::DeleteKey("a");
  engine::Prefs::Reload();
  EXPECT_FALSE(engine::Prefs::HasKey("a"));
  EXPECT_TRUE(engine::Prefs::HasKey("b"));
}

TEST_F(PrefsTest, CorruptFileStartsEmptyAndSaysSo) {
  // The temporary stream closes at the end of this statement, so the whole text is written out
  // before Reload reads it.
  std::ofstream(dir_ / "prefs.json") << "{ not json";
  engine::Prefs::Reload();
  EXPECT_FALSE(engine::Prefs::HasKey("anything"));
  EXPECT_TRUE(engine::Log::Contains("unreadable"));
  engine::Prefs::SetInt("k", 3);  // the next change writes a new file
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("k"), 3);
  // The broken file is kept aside, as the save files are, never written over.
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (e.path().filename().string().rfind("prefs.json.unusable-", 0) != 0) continue;
    ++kept;
    std::ifstream in(e.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
    EXPECT_TRUE(engine::Log::Contains("the file is kept as " + e.path().string()));
  }
  EXPECT_EQ(kept, 1);
}

// A named pipe with no writer, or a link to an endless device, where the
// file should be: refused at once, before a byte is read.
TEST_F(PrefsTest, AStoredSettingsFileThatIsNoRegularFileIsRefusedAtOnce) {
  for (const char* kind : {"fifo", "/dev/zero", "folder"}) {
    SCOPED_TRACE(kind);
    engine::Log::Clear();
    // Removes what the last kind left, including the file SetInt wrote; otherwise creating the
    // next entry would fail on a taken name. A link is removed itself, not its target.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path file = dir_ / "prefs.json";
    if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else if (std::string(kind) == "folder") fs::create_directory(file);
    else fs::create_symlink(kind, file);
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("anything"));
    EXPECT_TRUE(engine::Log::Contains("not a regular file")) << ::testing::PrintToString(engine::Log::Lines().size());
    // The value survives Reload only if the odd entry has given way to a readable file.
    engine::Prefs::SetInt("k", 4);
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("k"), 4);
  }
}

// Narrowed without a check, "huge" would turn into -1 and "low" into 2147483647. "edge" is the
// smallest int and must pass; "near" lies just inside the float range, which ends at about
// 3.403e38.
TEST_F(PrefsTest, NumbersThatDoNotFitTheirTypeGiveTheFallback) {
  std::ofstream(dir_ / "prefs.json") << R"({
    "big": {"type": "int", "value": 99999999999},
    "huge": {"type": "int", "value": 18446744073709551615},
    "low": {"type": "int", "value": -2147483649},
    "edge": {"type": "int", "value": -2147483648},
    "far": {"type": "float", "value": 1e300},
    "near": {"type": "float", "value": -3.4e38}
  })";
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("big", 7), 7);
  EXPECT_EQ(engine::Prefs::GetInt("huge", 7), 7);
  EXPECT_EQ(engine::Prefs::GetInt("low", 7), 7);
  EXPECT_EQ(engine::Prefs::GetInt("edge", 7), -2147483647 - 1);
  EXPECT_EQ(engine::Prefs::GetFloat("far", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("near", 0.5f), -3.4e38f);
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsStoredReplaced) {
  // The byte 0xff cannot occur in UTF-8; it comes back as the three bytes of U+FFFD, the
  // replacement character.
  ASSERT_NO_THROW(engine::Prefs::SetString("name", std::string("ab\xff")));
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetString("name"), "ab\xEF\xBF\xBD");
}
