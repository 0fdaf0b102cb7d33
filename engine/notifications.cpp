#include "engine/notifications.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/date_time_text.h"
#include "engine/log.h"
#include "engine/service_slot.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

ServiceSlot<NotificationService> g_slot(
    [] { return std::unique_ptr<NotificationService>(std::make_unique<FileNotifications>()); });

const char* ImportanceName(NotificationImportance i) {
  switch (i) {
    case NotificationImportance::Low: return "low";
    case NotificationImportance::High: return "high";
    default: return "default";
  }
}

}  // namespace

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels_.push_back(channel);
  Write();
}

void FileNotifications::CancelAll() {
  scheduled_.clear();
  Write();
}

void FileNotifications::Send(const LocalNotification& n) {
  scheduled_.push_back(n);
  Write();
}

void FileNotifications::Write() const {
  ordered_json doc = {{"channels", ordered_json::array()}, {"scheduled", ordered_json::array()}};
  for (const auto& c : channels_)
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                               {"importance", ImportanceName(c.importance)}});
  for (const auto& n : scheduled_)
    doc["scheduled"].push_back({{"channel", n.channelId},
                                {"title", n.title},
                                {"text", n.text},
                                {"fireTime", FormatDateTime(n.fireTime)},
                                {"style", n.style == NotificationStyle::BigText ? "big_text" : "default"},
                                {"smallIcon", n.smallIcon},
                                {"largeIcon", n.largeIcon},
                                {"autoCancel", n.autoCancel},
                                {"showInForeground", n.showInForeground}});
  const std::string path = Notifications::FilePath();
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2, ' ', false, ordered_json::error_handler_t::replace);
    out.flush();
    if (!out) {
      Log::Warning("notifications: cannot write " + tmp + "; the schedule is kept in memory only");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) Log::Warning("notifications: cannot replace " + path + ": " + ec.message());
}

namespace Notifications {
NotificationService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<NotificationService> backend) { g_slot.Set(std::move(backend)); }
std::string FilePath() { return (DataDir::Path() / "notifications.json").string(); }
}  // namespace Notifications

}  // namespace engine
