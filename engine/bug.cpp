/*
 * Logs a programming error and then, if one process-wide flag is set, aborts; the flag starts off
 * under NDEBUG and on otherwise.
 */
#include "engine/bug.h"

#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace engine::Bug {
namespace {
#ifdef NDEBUG
bool g_fatal = false;
#else
bool g_fatal = true;
#endif
}  // namespace

void Report(std::string_view fix, const char* file, int line) {
  Log::Error("bug: " + std::string(fix) + " (" + file + ":" + std::to_string(line) + ")");
  if (g_fatal) std::abort();
}

void SetFatal(bool fatal) { g_fatal = fatal; }
bool IsFatal() { return g_fatal; }

// Keeps the flag it found, so scopes can nest.
ScopedNonFatal::ScopedNonFatal() : previous_(g_fatal) { g_fatal = false; }
ScopedNonFatal::~ScopedNonFatal() { g_fatal = previous_; }
}  // namespace engine::Bug
