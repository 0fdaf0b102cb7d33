#pragma once
// The command line of the game: every flag, its checks and the usage text.
// A bad argument is refused before anything starts, with a message saying
// what the flag needs.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Options {
  bool headless = false;
  bool software = false;
  bool help = false;
  double seconds = -1;  // < 0: no limit
  int frames = -1;      // < 0: no limit
  std::string screenshot;
  int width = 0, height = 0;  // 0: chosen from the mode
  // Development only: one level scene opened directly, without the shell and home.
  std::optional<int> level;
  uint64_t seed = 1;
  int coins = 100;
  // Development only: the home's test panel and test buttons (free coins, gems, hearts).
  bool dev = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // none: `error` says why
  std::string error;
};

// Reads the arguments after the program name.
[[nodiscard]] ParsedOptions ParseOptions(std::span<const std::string_view> args);
// Empty when a PNG can be written at `file`, else what stands in the way
// (a missing or read-only folder, a folder of that name).
[[nodiscard]] std::string CheckWritableFile(const std::string& file);

extern const char* const kUsage;

}  // namespace app
