/*
 * Two static hooks hold one callback each: assigning replaces the old one, and an empty hook is
 * skipped.
 */
#include "state/event_center.h"

namespace state {

EventCenter::OnSceneSwitching EventCenter::SceneSwitching;
EventCenter::OnSceneSwitched EventCenter::SceneSwitched;

void EventCenter::InvokeOnSceneSwitching() {
  if (SceneSwitching) SceneSwitching();
}

void EventCenter::InvokeOnSceneSwitched() {
  if (SceneSwitched) SceneSwitched();
}

}  // namespace state
