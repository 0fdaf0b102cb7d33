/*
 * Finds operations by name in a linear scan; if a name was added twice, the entry added first is
 * the one called.
 */
#include "engine/operations.h"

namespace engine {

CallResult OperationTable::Call(Component& target, std::string_view name, const std::any& arg) const {
  for (const auto& e : entries_) {
    if (e.name == name) return e.thunk(target, arg);
  }
  return CallResult::NoSuchName;
}

bool OperationTable::Has(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return true;
  return false;
}
}  // namespace engine
