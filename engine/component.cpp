/*
 * Answers type lookups from cached pointer offsets and passes a component's requests (showing,
 * routines, calls by name) on to the world. The component itself holds little more than its flags
 * and owner; pending routines and calls live in the world's schedulers. Most requests therefore
 * check for an owner first, while GetTransform and GetWorld need one already set.
 */
#include "engine/component.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Component::~Component() = default;

// CastTarget<T> stores the result in a static of its own, so each target type draws one number,
// and the numbers stay dense enough to index a vector.
int Component::NextCastTarget() {
  static int next = 0;
  return next++;
}

std::ptrdiff_t Component::CastOffset(int target, void* (*cast)(Component*)) {
  if (!casts_) casts_ = &Casts();
  std::vector<std::ptrdiff_t>& offsets = casts_->offsets;
  // Another type's table may have grown further than this one: target 5 on a table of 2 entries
  // resizes it to 6, with the new slots marked as not asked.
  if (size_t(target) >= offsets.size()) offsets.resize(size_t(target) + 1, kNotAsked);
  std::ptrdiff_t& offset = offsets[size_t(target)];
  if (offset == kNotAsked) {
    void* as = cast(this);
    // A failed cast is stored too, as kNoCast, so a miss is as cheap as a hit the next time.
    offset = as ? reinterpret_cast<char*>(as) - reinterpret_cast<char*>(this) : kNoCast;
  }
  return offset;
}

// A component that copies itself without ComponentOf: its table is found by
// its type, a slower path no engine or game class takes.
Component::CastTable& Component::Casts() {
  // An unordered_map keeps its elements in place when it rehashes, which casts_ relies on: it
  // points into this map while tables for other types are added.
  static std::unordered_map<std::type_index, CastTable> tables;
  return tables[std::type_index(typeid(*this))];
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation only the flag changes; no show or hide is sent for a component that has not
  // had OnCreate.
  if (!owner_ || !created_) return;
  World& w = GetWorld();
  if (enabled && owner_->ActiveInHierarchy())
    w.ShowComponent(*this);
  else if (!enabled)
    w.HideComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutineKeeping(std::move(routine), nullptr); }

RoutineHandle Component::StartRoutineKeeping(Routine routine, std::shared_ptr<void> keep) {
  if (!owner_ || !owner_->ActiveInHierarchy() || destroy_pending_) {
    Log::Warning("routine not started: object \"" + (owner_ ? owner_->Name() : std::string()) +
                 "\" is inactive or destroyed; start it once the object is shown");
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine), std::move(keep));
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (owner_) GetWorld().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (owner_) GetWorld().Routines().StopOwnedBy(*this);
}

bool Component::Invoke(std::string_view name, float delay) { return InvokeRepeating(name, delay, 0); }

bool Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  const OperationTable* ops = Operations();
  if (!ops || !ops->Has(name)) {
    Log::Warning("call by name \"" + std::string(name) + "\" has no operation of that name; register it in RegisterOperations");
    return false;
  }
  if (!owner_ || destroy_pending_) return false;
  World& w = GetWorld();
  // A negative delay counts as 0. At time 12 with a delay of 1.5 the call is due at 13.5; a rate
  // of 0, as Invoke passes, means no repeat.
  w.Invokes().Schedule(*this, std::string(name), w.GetTime().Now() + std::max(0.0f, delay), rate);
  return true;
}

void Component::CancelInvoke(std::string_view name) {
  // An empty name means every call of this component to the scheduler, as the overload below uses
  // it, so it is stopped here.
  if (owner_ && !name.empty()) GetWorld().Invokes().Cancel(*this, name);
}
void Component::CancelInvoke() {
  if (owner_) GetWorld().Invokes().Cancel(*this, {});
}
bool Component::IsInvoking(std::string_view name) const {
  return owner_ && !name.empty() && owner_->GetWorld().Invokes().IsScheduled(*this, name);
}
bool Component::IsInvoking() const { return owner_ && owner_->GetWorld().Invokes().IsScheduled(*this, {}); }

CallResult Component::Call(std::string_view name, const std::any& arg) {
  const OperationTable* ops = Operations();
  return ops ? ops->Call(*this, name, arg) : CallResult::NoSuchName;
}
}  // namespace engine
