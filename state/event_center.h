#pragma once
// Two announcements of every scene switch: at the start of each switch
// routine and at its end. Nothing in the game listens yet.
#include <functional>

namespace state {

class EventCenter {
 public:
  using OnSceneSwitching = std::function<void()>;
  using OnSceneSwitched = std::function<void()>;
  static OnSceneSwitching SceneSwitching;
  static OnSceneSwitched SceneSwitched;

  // Calls the hook when it is set.
  static void InvokeOnSceneSwitching();
  static void InvokeOnSceneSwitched();
};

}  // namespace state
