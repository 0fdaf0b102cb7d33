#pragma once
// Local notifications of the device: channels, a schedule of messages at local
// times, cancelling all. The desktop and headless backend keeps the schedule in
// "notifications.json" in the data folder, so it can be read from outside.
#include <memory>
#include <string>
#include <vector>

#include "engine/wall_clock.h"

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

enum class NotificationStyle { Default, BigText };

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  DateTime fireTime;  // local
  NotificationStyle style = NotificationStyle::Default;
  std::string smallIcon;
  std::string largeIcon;
  bool autoCancel = false;        // removed when tapped
  bool showInForeground = true;   // shown while the game is in front
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAll() = 0;
  virtual void Send(const LocalNotification& notification) = 0;
};

// Records channels and the schedule in memory and in the file, written at
// each change off the frame (LatestWriter: Flush before reading the file);
// a file that cannot be written is logged, never fatal.
class FileNotifications final : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAll() override;
  void Send(const LocalNotification& notification) override;

  [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return channels_; }
  [[nodiscard]] const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

 private:
  void Write() const;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
};

namespace Notifications {
// The backend in use; valid until the next SetBackend.
[[nodiscard]] NotificationService& Get();
// Replaces the backend; nullptr goes back to a fresh FileNotifications.
void SetBackend(std::unique_ptr<NotificationService> backend);
// Where FileNotifications writes.
[[nodiscard]] std::string FilePath();
}  // namespace Notifications

}  // namespace engine
