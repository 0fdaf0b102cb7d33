/*
 * Keeps the recent log lines in memory and prints each to stderr unless quiet. Info, Warning and
 * Error all go through Write, and the functions that read or clear the lines take the same mutex,
 * so threads may log while another copies or searches.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {
// A long run logs a lot; keep the recent past for tests and crash reports.
constexpr size_t kMaxLines = 4096;
std::mutex g_mutex;  // the lines, the quiet switch and stderr's order
std::vector<LogLine> g_lines;
bool g_quiet = false;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Write(LogLevel level, std::string_view text) {
  const std::lock_guard lock(g_mutex);
  // The length is passed along because a string_view need not end in a zero byte.
  if (!g_quiet) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
  // Half goes at once: at 4096 lines the oldest 2048 are dropped, so the shifting of the rest is
  // paid once in 2048 writes.
  if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
  g_lines.push_back({level, std::string(text)});
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void SetQuiet(bool quiet) {
  const std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}
std::vector<LogLine> Lines() {
  const std::lock_guard lock(g_mutex);
  return g_lines;
}
void Clear() {
  const std::lock_guard lock(g_mutex);
  g_lines.clear();
}

bool Contains(std::string_view needle) {
  const std::lock_guard lock(g_mutex);
  for (const auto& l : g_lines)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine::Log
