/*
 * Creates notification and analytics components in a test world and checks what they leave in
 * notifications.json and the log. Creating NotificationAndroidIOS writes nothing; the first frame
 * registers the channel and writes the schedule, so the texts are set between AddComponent and
 * StepFrames. GAInit differs: it acts on creation.
 */
#include "state/notification_android_ios.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/harness.h"
#include "engine/notifications.h"
#include "state/ga_init.h"
#include "state_test_env.h"

namespace {

using state::NotificationAndroidIOS;

class NotificationComponentTest : public state_test::StateTestEnv {
 protected:
  NotificationAndroidIOS& Add(engine::Harness& h) {
    auto& n = h.GetWorld().CreateObject("NotificationAndroidIOS").AddComponent<NotificationAndroidIOS>();
    n.notificationTitle = "ولومبرا";
    n.dailyMessages = {"یک", "دو", "سه"};
    n.nextDayMessage = "ظهر";
    return n;
  }
  [[nodiscard]] nlohmann::json Schedule() const {
    return nlohmann::json::parse(Read("notifications.json"))["scheduled"];
  }
};

TEST_F(NotificationComponentTest, FirstFrameRegistersTheChannelAndSchedules) {
  // Half an hour before 21:00 is too close: today's evening is dropped together with the first
  // message, so the second one leads on March 2.
  engine::WallClock::SetFakeLocal(2025, 3, 1, 20, 30, 0, state_test::kTehran);
  engine::Harness h;
  Add(h);
  EXPECT_FALSE(Exists("notifications.json"));
  h.StepFrames(1);
  auto file = nlohmann::json::parse(Read("notifications.json"));
  EXPECT_EQ(file["channels"], nlohmann::json::parse(R"([{"id": "default_channel", "name": "Default Channel",
      "description": "Game Notifications", "importance": "high"}])"));
  auto s = file["scheduled"];
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["fireTime"], "2025-03-02T21:00:00+03:30");
  EXPECT_EQ(s[0]["text"], "دو");
  EXPECT_EQ(s[1]["fireTime"], "2025-03-03T21:00:00+03:30");
  EXPECT_EQ(s[2]["fireTime"], "2025-03-02T13:00:00+03:30");
  EXPECT_EQ(s[2]["text"], "ظهر");
  for (const auto& n : s) {
    EXPECT_EQ(n["title"], "ولومبرا");
    EXPECT_EQ(n["channel"], "default_channel");
    EXPECT_EQ(n["style"], "big_text");
    EXPECT_EQ(n["smallIcon"], "icon_0");
    EXPECT_EQ(n["largeIcon"], "icon_1");
    EXPECT_EQ(n["autoCancel"], true);
    EXPECT_EQ(n["showInForeground"], false);
  }
}

TEST_F(NotificationComponentTest, EachStartReplacesTheWholeSchedule) {
  {
    engine::Harness h;
    Add(h);
    h.StepFrames(1);
  }
  // The first start left evening entries up to March 4. The clock now stands at March 4, 21:00,
  // and with the daily texts cleared, one midday entry on March 5 must be all that is left.
  engine::WallClock::Advance(3 * 86400);
  engine::Harness h;
  Add(h).dailyMessages.clear();
  h.StepFrames(1);
  auto s = Schedule();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["fireTime"], "2025-03-05T13:00:00+03:30");
}

TEST_F(NotificationComponentTest, AnalyticsStartsWhenItsComponentIsCreated) {
  engine::Harness h;
  h.GetWorld().CreateObject("GAInit").AddComponent<state::GAInit>();
  // Checked before a frame runs, since creation alone has to start it; the count after two frames
  // shows that it happens once.
  EXPECT_TRUE(engine::Log::Contains("[Analytics] initialised"));
  h.StepFrames(2);
  size_t inits = 0;
  for (const auto& l : engine::Log::Lines()) inits += l.text == "[Analytics] initialised";
  EXPECT_EQ(inits, 1u);
}

}  // namespace
