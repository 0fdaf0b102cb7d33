#pragma once
// Delayed and repeated calls of components' operations by name, on game
// time. A call whose component has died is dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Component;

class InvokeScheduler {
 public:
  // Calls `name` on `target` at game time `due`, then every `rate` seconds
  // when `rate` is above 0.
  void Schedule(Component& target, std::string name, double due, float rate);
  // Cancels `target`'s calls of `name`, or all of them when `name` is empty.
  void Cancel(const Component& target, std::string_view name);
  [[nodiscard]] bool IsScheduled(const Component& target, std::string_view name) const;
  // Runs every call due at `now`; a repeated call catches up on missed ticks.
  void RunDue(double now);
  [[nodiscard]] size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Handle<Component> target;
    const Component* raw;
    std::string name;
    double due;
    float rate;
    bool cancelled;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
