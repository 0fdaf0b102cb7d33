#include "engine/invoke.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {
// A repeated call never runs more often than this in one frame, however
// long the frame was.
constexpr int kMaxCatchUp = 100;
}  // namespace

void InvokeScheduler::Schedule(Component& target, std::string name, double due, float rate) {
  entries_.push_back({Handle<Component>(&target), &target, std::move(name), due, rate, false});
}

void InvokeScheduler::Cancel(const Component& target, std::string_view name) {
  for (auto& e : entries_)
    if (e.raw == &target && (name.empty() || e.name == name)) e.cancelled = true;
}

bool InvokeScheduler::IsScheduled(const Component& target, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.raw == &target && (name.empty() || e.name == name) && e.target;
  });
}

void InvokeScheduler::RunDue(double now) {
  // Calls scheduled by the calls themselves wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    for (int runs = 0; runs < kMaxCatchUp; ++runs) {
      Entry& e = entries_[i];
      if (e.cancelled) break;
      Component* target = e.target.get();
      if (!target) {
        e.cancelled = true;
        break;
      }
      if (now + kTimeSlack < e.due) break;
      if (e.rate > 0)
        e.due += e.rate;
      else
        e.cancelled = true;
      std::string name = e.name;  // the call may add entries and move this one
      try {
        target->Call(name);
      } catch (const std::exception& ex) {
        Log::Error("call by name \"" + name + "\" threw: " + ex.what());
      }
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}
}  // namespace engine
