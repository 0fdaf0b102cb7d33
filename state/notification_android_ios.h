#pragma once
// Local reminders: registers the notification channel and rebuilds the whole
// schedule on its first frame, so every start pushes the reminders forward.
// Texts are scene data.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/wall_clock.h"

namespace state {

class NotificationAndroidIOS final : public engine::ComponentOf<NotificationAndroidIOS> {
 public:
  std::string notificationTitle;
  std::vector<std::string> dailyMessages;  // one evening each, in order
  std::string nextDayMessage;              // tomorrow at midday

  // Cancels every scheduled notification of the app and schedules anew.
  void ScheduleNotifications();
  // One big-text notification at a local time on the default channel.
  void FireNotification(const std::string& title, const std::string& message, const engine::DateTime& time);

 private:
  void OnFirstFrame() override;
};

}  // namespace state
