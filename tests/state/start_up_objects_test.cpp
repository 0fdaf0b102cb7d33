/*
 * Runs the start-up objects over an empty data folder, a cut-off save file and a folder left
 * untouched by the test, and checks what they store, load and log. Each session is a harness of
 * its own, so state passes from one to the next only through the data folder and what is static in
 * the process. The fixture's Read, Exists and Write let pending stores finish first, so the checks
 * see files at rest.
 */
#include "state/start_up_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness.h"
#include "engine/notifications.h"
#include "state/game_mode.h"
#include "state/notification_android_ios.h"
#include "state/save_text.h"
#include "state/save_load.h"
#include "state_test_env.h"

namespace {

class StartUpTest : public state_test::StateTestEnv {
 protected:
  // One whole session, from settings reread to harness gone. The level is copied into level_
  // because the world does not outlive this function.
  void Start() {
    engine::Prefs::Reload();
    engine::Harness h;
    state::CreateStartUpObjects(h.GetWorld());
    h.StepFrames(2);
    level_ = state::GameMode::Instance->Level;
  }
  int level_ = -1;
};

TEST_F(StartUpTest, AnEmptyDataFolderEndsWithTheNewRecordStored) {
  Start();
  auto saved = state::ReadSaveText(Read("SaveData.json"));
  ASSERT_TRUE(saved) << saved.error;
  // Writing the parsed record again must give the same text, so the reading lost nothing.
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(*saved.record));
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), Read("SaveData.json"));
  EXPECT_TRUE(engine::Log::Contains("[Analytics] initialised"));
  EXPECT_TRUE(Exists("notifications.json"));
}

TEST_F(StartUpTest, ADamagedSaveFileLoadsTheBackupAndSaysSo) {
  Start();
  {
    engine::Harness h;
    state::CreateStartUpObjects(h.GetWorld());
    h.StepFrames(1);
    state::GameMode::Instance->Level = 9;
    state::GameMode::Instance->Saving();
    state::SaveLoad::Flush();  // on disk before the next save: it becomes the backup
    state::GameMode::Instance->Level = 10;
    state::GameMode::Instance->Saving();
  }
  // Cut off in the middle of a key, so it cannot parse. Level 10 is lost with it and the backup
  // still holds 9.
  Write("SaveData.json", "{\"Level\": 10, \"Co");
  // Drops the lines of the earlier sessions, so the messages below can only come from the next
  // start.
  engine::Log::Clear();
  Start();
  EXPECT_EQ(level_, 9);
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Failed to load main save: "));
  EXPECT_TRUE(engine::Log::Contains("[SaveLoad] Attempting to load from backup..."));
}

TEST_F(StartUpTest, RemindersCarryPersianTexts) {
  engine::Harness h;
  state::CreateStartUpObjects(h.GetWorld());
  // No frame has run yet: the texts must be in place as soon as the objects are created.
  auto* n = h.GetWorld().FindFirst<state::NotificationAndroidIOS>();
  ASSERT_TRUE(n);
  EXPECT_EQ(n->notificationTitle, "ولومبرا");
  EXPECT_EQ(n->dailyMessages, (std::vector<std::string>{
                                  "قفسه‌ها منتظر تو هستند؛ یک مرحله‌ی تازه بازی کن!",
                                  "اتاقت هنوز کامل نشده. با هر برد یک جواهر دیگر می‌گیری.",
                                  "چند دقیقه وقت داری؟ چند کالا را مرتب کن و سکه جمع کن.",
                                  "جعبه‌ی جایزه‌ی ستاره‌ها با هر برد نزدیک‌تر می‌شود.",
                                  "یک مرحله‌ی کوتاه برای پایان روز؛ منتظرت هستیم.",
                              }));
  EXPECT_EQ(n->nextDayMessage, "ظهر بخیر! مرحله‌ی بعدی آماده است.");
}

}  // namespace
