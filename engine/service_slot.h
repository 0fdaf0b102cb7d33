#pragma once
// Holds the one backend of a device service: the desktop one unless a test
// or a platform layer puts another in its place.
#include <memory>
#include <utility>

namespace engine {

template <class Service>
class ServiceSlot {
 public:
  using Factory = std::unique_ptr<Service> (*)();
  explicit ServiceSlot(Factory makeDefault) : makeDefault_(makeDefault) {}

  // Valid until the next Set.
  [[nodiscard]] Service& Get() {
    if (!service_) service_ = makeDefault_();
    return *service_;
  }
  // nullptr goes back to the default backend.
  void Set(std::unique_ptr<Service> service) { service_ = std::move(service); }

 private:
  Factory makeDefault_;
  std::unique_ptr<Service> service_;
};

}  // namespace engine
