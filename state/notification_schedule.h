#pragma once
// The reminder schedule: one evening message a day for a list of days, and
// one message at midday tomorrow, each only when at least an hour away.
#include <string>
#include <vector>

#include "engine/wall_clock.h"

namespace state {

struct ScheduledMessage {
  engine::DateTime time;  // local
  std::string message;
};

[[nodiscard]] std::vector<ScheduledMessage> BuildNotificationSchedule(
    const engine::DateTime& now, const std::vector<std::string>& dailyMessages,
    const std::string& nextDayMessage);

}  // namespace state
