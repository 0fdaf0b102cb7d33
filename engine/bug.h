#pragma once
// Programming errors: reported with the fix, then the caller returns a safe
// value. Debug builds stop at the report unless a test turns that off.
#include <string_view>

namespace engine::Bug {
// Logs "bug: <fix>" as an error; aborts when fatal (debug builds by default).
void Report(std::string_view fix, const char* file, int line);
void SetFatal(bool fatal);
[[nodiscard]] bool IsFatal();

// Turns fatal reports off for one scope (tests of the safe fallbacks).
class ScopedNonFatal {
 public:
  ScopedNonFatal();
  ~ScopedNonFatal();
  ScopedNonFatal(const ScopedNonFatal&) = delete;
  ScopedNonFatal& operator=(const ScopedNonFatal&) = delete;
 private:
  bool previous_;
};
}  // namespace engine::Bug

// True when `cond` holds; otherwise reports `fix` and yields false.
#define ENGINE_CHECK(cond, fix) \
  ((cond) ? true : (::engine::Bug::Report((fix), __FILE__, __LINE__), false))
