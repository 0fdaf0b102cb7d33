/*
 * Feeds BuildNotificationSchedule a fixed local time and compares the plan, order included:
 * evening messages on successive days, then the midday one for tomorrow. It needs no world, file
 * or wall clock.
 */
#include "state/notification_schedule.h"

#include <gtest/gtest.h>

#include "engine/date_time_text.h"

namespace {

const std::vector<std::string> kThree = {"a", "b", "c"};

struct ScheduleCase {
  const char* name;
  int hour, minute;
  std::vector<std::string> daily;
  std::vector<std::string> expected;  // "time message"
  // Without it a failure would print the struct's raw bytes.
  friend void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }
};

class NotificationScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(NotificationScheduleTest, SchedulesEveningsAndTomorrowsMidday) {
  const auto& c = GetParam();
  auto now = engine::DateTime::FromCivil(2025, 3, 1, c.hour, c.minute, 0, 0, engine::DateTimeKind::Local, 12600);
  std::vector<std::string> got;
  for (const auto& m : state::BuildNotificationSchedule(now, c.daily, "noon"))
    got.push_back(engine::FormatDateTime(m.time) + " " + m.message);
  EXPECT_EQ(got, c.expected);
}

// Evenings are at 21:00, and less than an hour's notice is too little. At 20:30 today's slot is
// lost with message a; at exactly 20:00 it stays. From 21:00 on, the run starts tomorrow, again
// with a, so no message is lost. Tomorrow is the next calendar date: at 23:59 the midday message
// is 13 h 1 min away.
INSTANTIATE_TEST_SUITE_P(
    Starts, NotificationScheduleTest,
    ::testing::Values(
        ScheduleCase{"LessThanAnHourBeforeNine", 20, 30, kThree,
                     {"2025-03-02T21:00:00+03:30 b", "2025-03-03T21:00:00+03:30 c", "2025-03-02T13:00:00+03:30 noon"}},
        ScheduleCase{"AfterNine", 22, 0, kThree,
                     {"2025-03-02T21:00:00+03:30 a", "2025-03-03T21:00:00+03:30 b", "2025-03-04T21:00:00+03:30 c",
                      "2025-03-02T13:00:00+03:30 noon"}},
        ScheduleCase{"ExactlyAnHourBefore", 20, 0, kThree,
                     {"2025-03-01T21:00:00+03:30 a", "2025-03-02T21:00:00+03:30 b", "2025-03-03T21:00:00+03:30 c",
                      "2025-03-02T13:00:00+03:30 noon"}},
        ScheduleCase{"AtNine", 21, 0, {"a"}, {"2025-03-02T21:00:00+03:30 a", "2025-03-02T13:00:00+03:30 noon"}},
        ScheduleCase{"NoDailyMessages", 9, 0, {}, {"2025-03-02T13:00:00+03:30 noon"}},
        ScheduleCase{"LastMinuteOfTheDay", 23, 59, {}, {"2025-03-02T13:00:00+03:30 noon"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
