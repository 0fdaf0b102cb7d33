/*
 * Registers a notification channel on the first frame, then replaces everything scheduled with the
 * messages that BuildNotificationSchedule gives for the current time.
 */
#include "state/notification_android_ios.h"

#include "engine/notifications.h"
#include "state/notification_schedule.h"

namespace state {
namespace {
constexpr const char* kChannelId = "default_channel";
}  // namespace

void NotificationAndroidIOS::OnFirstFrame() {
  // Comes before any Send: Android does not show a notification whose channel does not exist.
  engine::Notifications::Get().RegisterChannel(
      {kChannelId, "Default Channel", "Game Notifications", engine::NotificationImportance::High});
  ScheduleNotifications();
}

void NotificationAndroidIOS::ScheduleNotifications() {
  // Read once, so the whole schedule is measured from the same moment.
  const engine::DateTime now = engine::WallClock::Now();
  // Must come before the loop, or it would remove the new messages too. It also keeps repeated
  // calls from piling up duplicates.
  engine::Notifications::Get().CancelAll();
  for (const auto& m : BuildNotificationSchedule(now, dailyMessages, nextDayMessage))
    FireNotification(notificationTitle, m.message, m.time);
}

void NotificationAndroidIOS::FireNotification(const std::string& title, const std::string& message,
                                              const engine::DateTime& time) {
  engine::Notifications::Get().Send({.channelId = kChannelId,
                                     .title = title,
                                     .text = message,
                                     .fireTime = time,
                                     .style = engine::NotificationStyle::BigText,
                                     .smallIcon = "icon_0",
                                     .largeIcon = "icon_1",
                                     .autoCancel = true,
                                     .showInForeground = false});
}

}  // namespace state
