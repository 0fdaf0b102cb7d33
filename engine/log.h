#pragma once
// Debug log: info, warning and error lines to stderr and to an optional sink.
// Any thread may write; the save writer reports its failures from its own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines also go to stderr unless quiet; tests usually turn it off.
void SetQuiet(bool quiet);

// A copy of the captured lines since the last Clear; capture is always on and bounded.
[[nodiscard]] std::vector<LogLine> Lines();
void Clear();
// True when any captured line contains `needle`.
[[nodiscard]] bool Contains(std::string_view needle);
}  // namespace Log

}  // namespace engine
