/*
 * Works out reminder times from the `now` it is given, without reading the clock itself.
 */
#include "state/notification_schedule.h"

namespace state {
namespace {

constexpr double kHour = 3600.0;
constexpr double kEveningHour = 21.0;
constexpr double kMiddayHour = 13.0;

bool AtLeastAnHourAhead(const engine::DateTime& time, const engine::DateTime& now) {
  return time.SecondsSince(now) >= kHour;
}

}  // namespace

std::vector<ScheduledMessage> BuildNotificationSchedule(const engine::DateTime& now,
                                                        const std::vector<std::string>& dailyMessages,
                                                        const std::string& nextDayMessage) {
  std::vector<ScheduledMessage> out;
  const engine::DateTime today = now.Date();
  engine::DateTime evening = today.AddSeconds(kEveningHour * kHour);
  // From 21:00 on, the series starts tomorrow. At 20:30 it still starts today, but the first
  // message is only half an hour away and is left out.
  if (evening <= now) evening = evening.AddDays(1);
  for (size_t i = 0; i < dailyMessages.size(); ++i) {
    // The day comes from the message's index, so one left out does not pull the later ones
    // forward.
    engine::DateTime time = evening.AddDays(int(i));
    if (AtLeastAnHourAhead(time, now)) out.push_back({time, dailyMessages[i]});
  }
  engine::DateTime midday = today.AddDays(1).AddSeconds(kMiddayHour * kHour);
  if (AtLeastAnHourAhead(midday, now)) out.push_back({midday, nextDayMessage});
  return out;
}

}  // namespace state
