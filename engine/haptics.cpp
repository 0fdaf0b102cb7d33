/*
 * Keeps the process's one vibration backend in a slot whose factory makes a LogHaptics, which
 * turns each request into an info log line instead of moving a motor.
 */
#include "engine/haptics.h"

#include <string>

#include "engine/log.h"
#include "engine/service_slot.h"

namespace engine {
namespace {
ServiceSlot<HapticsService> g_slot(
    [] { return std::unique_ptr<HapticsService>(std::make_unique<LogHaptics>()); });
}  // namespace

void LogHaptics::Vibrate(int milliseconds, int amplitude) {
  Log::Info("[Haptics] vibrate " + std::to_string(milliseconds) + " ms at " + std::to_string(amplitude));
}

namespace Haptics {
HapticsService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<HapticsService> backend) { g_slot.Set(std::move(backend)); }
}  // namespace Haptics

}  // namespace engine
