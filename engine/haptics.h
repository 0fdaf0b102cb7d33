#pragma once
// The phone's vibration motor. The desktop and headless backend logs what was asked.
#include <memory>

namespace engine {

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  // milliseconds > 0; amplitude 1 (weakest) to 255 (strongest).
  virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

// "[Haptics] vibrate <ms> ms at <amplitude>" info lines.
class LogHaptics final : public HapticsService {
 public:
  void Vibrate(int milliseconds, int amplitude) override;
};

namespace Haptics {
// The backend in use; valid until the next SetBackend.
[[nodiscard]] HapticsService& Get();
// Replaces the backend; nullptr goes back to LogHaptics.
void SetBackend(std::unique_ptr<HapticsService> backend);
}  // namespace Haptics

}  // namespace engine
