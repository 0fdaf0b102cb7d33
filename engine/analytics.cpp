/*
 * Sends analytics calls to one replaceable backend, with a factory that supplies LogAnalytics.
 */
#include "engine/analytics.h"

#include <charconv>
#include <string>

#include "engine/log.h"
#include "engine/service_slot.h"

namespace engine {
namespace {
ServiceSlot<AnalyticsService> g_slot(
    [] { return std::unique_ptr<AnalyticsService>(std::make_unique<LogAnalytics>()); });
}  // namespace

void LogAnalytics::Initialize() { Log::Info("[Analytics] initialised"); }

void LogAnalytics::Event(std::string_view name, double value) {
  // Shortest round-trip text of a double needs at most 24 characters, so 32 suffice. to_chars
  // writes no terminator, hence the string is built from the end pointer.
  char number[32];
  auto end = std::to_chars(number, number + sizeof number, value).ptr;
  Log::Info("[Analytics] event " + std::string(name) + " " + std::string(number, end));
}

namespace Analytics {
AnalyticsService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<AnalyticsService> backend) { g_slot.Set(std::move(backend)); }
}  // namespace Analytics

}  // namespace engine
