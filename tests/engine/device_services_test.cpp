/*
 * Checks the headless side of the device services: notifications end up in a JSON file, while
 * analytics, haptics, sharing and links leave lines in the log. The services are process-wide, so
 * the fixture points the data folder at a scratch directory and clears the log before each test.
 * File contents are read only after the background writer has been flushed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/analytics.h"
#include "engine/data_dir.h"
#include "engine/haptics.h"
#include "engine/latest_writer.h"
#include "engine/log.h"
#include "engine/notifications.h"
#include "engine/share_sheet.h"
#include "engine/url_opener.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

class DeviceServicesTest : public ::testing::Test {
 protected:
  // Quiet mode does not stop lines from being recorded; the tests still read them back.
  void SetUp() override {
    dir_ = engine::testing::FreshTestDir("services");
    engine::DataDir::Override(dir_);
    engine::Notifications::SetBackend(nullptr);
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Notifications::SetBackend(nullptr);
    // The override is dropped before the folder it names is deleted.
    engine::DataDir::Override({});
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// What the file holds once the writer has put the last change there.
nlohmann::json ScheduleFile() {
  // Changes are written later than the call that makes them, so reading without this could find an
  // old file or none.
  engine::LatestWriter::Flush();
  return nlohmann::json::parse(std::ifstream(engine::Notifications::FilePath()));
}

TEST_F(DeviceServicesTest, NotificationScheduleCanBeReadFromTheDataFolder) {
  auto& n = engine::Notifications::Get();
  n.RegisterChannel({"default_channel", "Default Channel", "Game Notifications", engine::NotificationImportance::High});
  // The offset of 12600 s is three and a half hours, which must appear as +03:30 in the file.
  auto at = engine::DateTime::FromCivil(2025, 3, 2, 21, 0, 0, 0, engine::DateTimeKind::Local, 12600);
  n.Send({.channelId = "default_channel", .title = "ولومبرا", .text = "سلام", .fireTime = at,
          .style = engine::NotificationStyle::BigText, .smallIcon = "icon_0", .largeIcon = "icon_1",
          .autoCancel = true, .showInForeground = false});
  auto file = ScheduleFile();
  ASSERT_EQ(file["scheduled"].size(), 1u);
  EXPECT_EQ(file["scheduled"][0]["fireTime"], "2025-03-02T21:00:00+03:30");
  EXPECT_EQ(file["scheduled"][0]["text"], "سلام");
  EXPECT_EQ(file["scheduled"][0]["style"], "big_text");
  EXPECT_EQ(file["scheduled"][0]["showInForeground"], false);
  EXPECT_EQ(file["channels"][0]["importance"], "high");

  // Cancelling clears what is scheduled but leaves the registered channel in the file.
  n.CancelAll();
  file = ScheduleFile();
  EXPECT_TRUE(file["scheduled"].empty());
  EXPECT_EQ(file["channels"].size(), 1u);
}

TEST_F(DeviceServicesTest, AnUnwritableScheduleFileNeverFailsTheCaller) {
  // A folder with something in it now occupies the temporary file's path, so the writer can
  // neither open that path as a file nor simply replace it. CancelAll must still return normally;
  // the failure shows up only in the log, once the flush has forced the write.
  fs::create_directories(fs::path(engine::Notifications::FilePath() + ".tmp") / "x");
  engine::Notifications::Get().CancelAll();
  engine::LatestWriter::Flush();
  EXPECT_TRUE(engine::Log::Contains("notifications: cannot write"));
}

TEST_F(DeviceServicesTest, LogBackendsRecordWhatWasAsked) {
  engine::Analytics::Get().Initialize();
  engine::Analytics::Get().Event("LevelID", 12);
  engine::Haptics::Get().Vibrate(40, 128);
  engine::ShareSheet::Get().Share("Share Via", "Velumbra", "https://example.org/invite");
  std::vector<std::string> lines;
  for (const auto& l : engine::Log::Lines()) lines.push_back(l.text);
  // The whole list is compared, so an extra line or a changed order fails too. This relies on the
  // log having been cleared in SetUp.
  EXPECT_EQ(lines, (std::vector<std::string>{"[Analytics] initialised", "[Analytics] event LevelID 12",
                                             "[Haptics] vibrate 40 ms at 128",
                                             "[Share] Share Via (Velumbra): https://example.org/invite"}));
}

TEST_F(DeviceServicesTest, OnlyWebAndStoreLinksAreOpened) {
  struct Case { const char* url; bool openable; };
  const Case cases[] = {
      {"https://example.org/app", true}, {"http://example.org", true}, {"market://details?id=x", true},
      {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"https://", false},
      {"https://a.org/ b", false},       {"--help", false},              {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::UrlOpener::IsOpenableUrl(c.url), c.openable) << c.url;
  engine::UrlOpener::Get().OpenURL("file:///etc/passwd");  // headless: logged, never opened
  engine::UrlOpener::Get().OpenURL("https://example.org/app");
  EXPECT_TRUE(engine::Log::Contains("[URL] refused to open"));
  EXPECT_TRUE(engine::Log::Contains("[URL] open https://example.org/app"));
}
