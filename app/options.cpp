/*
 * Turns the words after the program name into an Options value, or into a message about the first
 * bad one. A left-to-right loop stores each flag, with number helpers refusing text that is not
 * wholly a number in range. Rules that tie flags to each other run after the loop, so the order of
 * flags does not matter, and a repeated flag keeps its last value. Parsing touches no files: the
 * check of the screenshot path is a separate call made by the start-up code.
 */
#include "app/options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace app {

// The limits and defaults are written out here by hand, and the limits again in the error
// messages: change them together with the constants below and the defaults in Options.
const char* const kUsage =
    "usage: velumbra [--headless] [--seconds S] [--frames N] [--screenshot out.png] [--size WxH] [--software]\n"
    "                [--level L [--seed S] [--coins C]] [--dev] [--help]\n"
    "  --headless      no window, no sound card: run frames of 1/60 s as fast as possible\n"
    "                  (needs --seconds or --frames)\n"
    "  --seconds S     stop after S seconds of game time (0 to 86400)\n"
    "  --frames N      stop after N frames (1 to 5184000)\n"
    "  --screenshot F  write the last frame to the PNG file F; its folder must exist and be writable\n"
    "  --size WxH      window or off-screen size in pixels (default 540x960 window, 1080x1920 headless)\n"
    "  --software      draw the window with the game's own rasteriser (chosen by itself on a software GL driver)\n"
    "  --level L       development: open level L (0 or more, shown as L+1) directly, without the home;\n"
    "                  with --screenshot and no --headless it runs 120 frames headless at 540x960\n"
    "  --seed S        with --level: the board generator's seed (default 1)\n"
    "  --coins C       with --level: the coins to start with (default 100)\n"
    "  --dev           development: show the test panel of the shop and the home's test buttons\n"
    "                  (they add coins, gems and hearts for free)\n"
    "  --help          print this text\n"
    "The data folder is VELUMBRA_DATA_DIR when set; --level runs keep theirs in a temporary folder.\n";

namespace {

constexpr double kMaxSeconds = 86400;
// A day of frames at 60 a second: 86400 * 60 = 5184000, which fits an int.
constexpr int kMaxFrames = 86400 * 60;
constexpr int kMaxLevel = 1000000;

// The whole text as an integer in [low, high].
template <class T>
std::optional<T> WholeNumber(std::string_view text, T low, T high) {
  // std::from_chars skips no spaces and takes no plus sign. "12x" stops at the x, so `end` falls
  // short and it is refused; a number too big for T sets `ec`. T also decides about signs: an
  // unsigned T refuses "-1" outright.
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Fractions and exponents pass, so "1e3" is 1000. from_chars also reads "inf" and "nan"; a NaN
// would slip through both range comparisons, hence the isfinite test. Zero is a real limit, as no
// limit is stored as a negative number.
std::optional<double> Seconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
      value > kMaxSeconds)
    return std::nullopt;
  return value;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. The options are written once both sides have passed, so width and height are
// set together or not at all.
bool ParseSize(std::string_view v, Options& o) {
  const size_t x = v.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = WholeNumber(v.substr(0, x), 16, 8192), h = WholeNumber(v.substr(x + 1), 16, 8192);
  if (!w || !h) return false;
  o.width = *w;
  o.height = *h;
  return true;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  Options o;
  // The defaults 1 and 100 can also be typed by hand, so the values cannot tell whether the flags
  // were given.
  bool seedGiven = false, coinsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool hasValue = i + 1 < args.size();
    // A flag at the end of the line gets an empty value, which the number helpers refuse without
    // reading it.
    const std::string_view v = hasValue ? args[i + 1] : std::string_view{};
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (a == "--software") {
      o.software = true;
      continue;
    }
    if (a == "--dev") {
      o.dev = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--seconds") {
      const auto s = Seconds(v);
      if (!hasValue || !s) return fail("--seconds needs a number of seconds from 0 to 86400");
      o.seconds = *s;
    } else if (a == "--frames") {
      const auto n = WholeNumber(v, 1, kMaxFrames);
      if (!hasValue || !n) return fail("--frames needs a whole number of frames from 1 to 5184000");
      o.frames = *n;
    } else if (a == "--screenshot") {
      if (!hasValue || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::string(v);
    } else if (a == "--size") {
      if (!hasValue || !ParseSize(v, o)) return fail("--size needs WIDTHxHEIGHT in pixels (16 to 8192), for example 540x960");
    } else if (a == "--level") {
      const auto n = WholeNumber(v, 0, kMaxLevel);
      if (!hasValue || !n) return fail("--level needs a level number from 0 to 1000000");
      o.level = *n;
    } else if (a == "--seed") {
      // The type is spelled out because 0 and UINT64_MAX have different types and T could not be
      // deduced from them.
      const auto n = WholeNumber<uint64_t>(v, 0, UINT64_MAX);
      if (!hasValue || !n) return fail("--seed needs a whole number, 0 or more");
      o.seed = *n;
      seedGiven = true;
    } else if (a == "--coins") {
      const auto n = WholeNumber(v, 0, 1000000000);
      if (!hasValue || !n) return fail("--coins needs a whole number of coins from 0 to 1000000000");
      o.coins = *n;
      coinsGiven = true;
    } else {
      return fail("unknown option " + std::string(a));
    }
    // Flags without a value have already continued, so this skips just the value that was
    // consumed.
    ++i;  // the value
  }
  // Help wins over the combination rules below: "--headless --help" is accepted without a limit. A
  // bad flag still fails first, inside the loop.
  if (o.help) return {o, {}};
  if ((seedGiven || coinsGiven) && !o.level) return {std::nullopt, "--seed and --coins work only with --level"};
  // A level with a screenshot and no limit is the quick look of old: a short headless run.
  if (o.level && !o.screenshot.empty() && o.seconds < 0 && o.frames < 0) {
    // Runs before the headless check below, which this frame limit then satisfies.
    o.headless = true;
    o.frames = 120;
    // Width alone shows whether a size was given, since ParseSize accepts nothing under 16. Left
    // at 0, a headless run would be 1080x1920.
    if (o.width == 0) o.width = 540, o.height = 960;
  }
  // A headless run polls no events, so without a limit the main loop would have nothing to end it.
  if (o.headless && o.seconds < 0 && o.frames < 0) return {std::nullopt, "--headless needs --seconds S or --frames N"};
  return {o, {}};
}

// The first obstacle found is the one reported, and the file is neither created nor opened.
std::string CheckWritableFile(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path path(file);
  // With an error code these calls do not throw; a failed query reads as false.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return file + " is a folder, not a file name";
  // A bare name such as "shot.png" has no parent path, so the current folder is checked.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " is not writable";
  // A file that does not exist yet needs only the writable folder.
  if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return file + " is not writable";
  return {};
}

}  // namespace app
