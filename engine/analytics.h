#pragma once
// The analytics client: initialise once, then named events with a number.
// The desktop and headless backend writes what was asked into the log.
#include <memory>
#include <string_view>

namespace engine {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void Event(std::string_view name, double value) = 0;
};

// "[Analytics] initialised" and "[Analytics] event <name> <value>" info lines.
class LogAnalytics final : public AnalyticsService {
 public:
  void Initialize() override;
  void Event(std::string_view name, double value) override;
};

namespace Analytics {
// The backend in use; valid until the next SetBackend.
[[nodiscard]] AnalyticsService& Get();
// Replaces the backend; nullptr goes back to LogAnalytics.
void SetBackend(std::unique_ptr<AnalyticsService> backend);
}  // namespace Analytics

}  // namespace engine
