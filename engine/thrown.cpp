/*
 * Rethrows the exception being handled to learn its type, then logs one line; with none in flight,
 * `throw` terminates.
 */
#include "engine/thrown.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

void LogThrown(std::string_view who) {
  std::string line(who);
  try {
    throw;
  } catch (const std::exception& e) {
    line += " threw: ";
    line += e.what();
  } catch (...) {
    line += " threw something that is no std::exception";
  }
  Log::Error(line);
}

}  // namespace engine
