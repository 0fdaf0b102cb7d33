/*
 * Keeps channels and scheduled messages in memory and mirrors them to a JSON file at each change.
 * Each change ends in Write, which builds the whole document on the calling thread and hands the
 * finished text to LatestWriter, so the job touches no member of the service. The functions in
 * Notifications reach the backend through one slot, whose default is a FileNotifications.
 */
#include "engine/notifications.h"

#include <nlohmann/json.hpp>

#include "engine/data_dir.h"
#include "engine/date_time_text.h"
#include "engine/file_swap.h"
#include "engine/latest_writer.h"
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
  // Registering an id again replaces the earlier channel and moves it to the end, so ids stay
  // unique.
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels_.push_back(channel);
  Write();
}

// Only the schedule is emptied; the channels stay and are written out again.
void FileNotifications::CancelAll() {
  scheduled_.clear();
  Write();
}

void FileNotifications::Send(const LocalNotification& n) {
  scheduled_.push_back(n);
  Write();
}

// The path is captured with the text, so the job writes to the folder in use at the time of the
// change. Invalid UTF-8 is replaced in the dump, which would otherwise throw to the caller.
void FileNotifications::Write() const {
  // Both arrays are made up front, so an empty list is still written as an empty array.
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
  // Off the frame, and a schedule made in one go (the start-up's) is written once.
  LatestWriter::Post("notifications", [path = Notifications::FilePath(),
                                       text = doc.dump(2, ' ', false, ordered_json::error_handler_t::replace)] {
    // Runs on the writer's thread; a result that tests true carries the error text.
    if (auto error = ReplaceFileText(path, text))
      Log::Warning("notifications: " + *error + "; the schedule is kept in memory only");
  });
}

namespace Notifications {
NotificationService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<NotificationService> backend) { g_slot.Set(std::move(backend)); }
std::string FilePath() { return (DataDir::Path() / "notifications.json").string(); }
}  // namespace Notifications

}  // namespace engine
