// board-tool: prints the generated board of a level as JSON, or checks the
// generator's invariants over many boards of every catalogue level.
//
//   board-tool --level L --seed S [--temp T] [--temp-passed]
//   board-tool --check N
//   board-tool --play L --seed S [--coins C] [--data DIR] [--boosters]   (the bot; --play-all [--seeds N] for every level)
//   board-tool --help
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/board_check.h"
#include "board_bot.h"
#include "board/board_generator.h"
#include "board/level_choice.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

using Json = nlohmann::ordered_json;

// PrintBoard and Check build on this same canvas, so a board printed for a seed is laid out at the
// size the check uses.
constexpr engine::Vec2 kCanvas{1080, 1920};
constexpr int kMaxLevel = 1000000;
constexpr int kMaxCount = 1000000;
// The top of the range that Parse accepts for --coins; it still fits a 32-bit int, whose largest
// value is 2147483647.
constexpr int kMaxCoins = 1000000000;

// The whole command line, each flag at most once. Exactly one of --level,
// --check, --play and --play-all says what to do.
struct Options {
  // An empty optional means the flag was not given, which keeps it apart from a given 0: --level 0
  // and --temp 0 are valid. Parse relies on this to spot repeated flags and to count the modes.
  std::optional<int> level, temp, check, play, seeds, coins;
  std::optional<uint64_t> seed;
  std::optional<std::string> data;
  bool tempPassed = false, playAll = false, boosters = false;
};

// One flag a line, so that a new flag is a line of its own.
constexpr const char* kUsage =
    "usage: board-tool --level L --seed S [--temp T] [--temp-passed]\n"
    "       board-tool --check N\n"
    "       board-tool --play L --seed S [--coins C] [--data DIR] [--boosters]\n"
    "       board-tool --play-all [--seeds N] [--coins C] [--boosters]\n"
    "  --level L      print the board of level L (0 to 1000000) as JSON\n"
    "  --seed S       the generator's seed (0 to 18446744073709551615)\n"
    "  --temp T       levels from 170 on: the catalogue level replayed (0 to 169)\n"
    "  --temp-passed  levels from 170 on: draw a new replay level\n"
    "  --check N      N boards of every catalogue level: invariants and statistics\n"
    "  --play L       the bot plays catalogue level L (0 to 169) through the touch path\n"
    "  --play-all     the bot plays every catalogue level\n"
    "  --seeds N      with --play-all: seeds 1 to N of each level\n"
    "  --coins C      with --play or --play-all: the coins to start with\n"
    "  --boosters     with --play or --play-all: the bot presses the boosters it owns when stuck\n"
    "  --data DIR     with --play: the game's whole level scene on DIR's player state (a new one\n"
    "                 at level L when DIR holds none), the win sequence run to its end, saved in DIR;\n"
    "                 DIR is locked as the game locks its data folder, and the \"saved\" line is\n"
    "                 what DIR's save file holds at the end\n"
    "  --help         print this text\n"
    "Every flag goes once, with one of --level, --check, --play and --play-all; a flag the run\n"
    "does not read is refused.\n";

// Status 2 stands for a command that cannot be run, apart from the 1 that Check returns when a
// level broke an invariant.
int Usage(const char* problem) {
  std::fprintf(stderr, "board-tool: %s\n%s", problem, kUsage);
  return 2;
}

// The whole text as a decimal whole number within [low, high]; a sign, a
// fraction or a number past the range is no number.
template <class T>
std::optional<T> WholeNumber(std::string_view text, T low, T high) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The empty test comes first because text[0] may not be read on an empty view. Comparing `end`
  // with the end of the text refuses leftovers: "1.5" parses as 1 and stops at the point. A value
  // too large for T comes back in `ec`, and for an int "-5" parses but falls below a `low` of 0.
  if (text.empty() || text[0] == '+' || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    return std::nullopt;
  return value;
}

// Reads the arguments; nothing and `problem` set when they are not a
// command board-tool runs.
std::optional<Options> Parse(int argc, char** argv, std::string& problem) {
  Options o;
  // Sets the message and yields the empty result in one go, so a refusal is a single return
  // statement and never leaves `problem` unset.
  auto fail = [&](std::string why) {
    problem = std::move(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // The value is only looked at here, not consumed; each branch that uses it steps `i` itself.
    // It may be the next flag, as in "--level --seed 3", where "--seed" then fails as a number.
    const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view{};
    // Shared by the int flags. The comma in the returns sets `problem` first and then gives false.
    // On success the extra ++i skips the value: with --level at index 1 and 5 at index 2, the loop
    // goes on at index 3.
    auto number = [&](std::optional<int>& into, int low, int high, const char* what) -> bool {
      if (into) return problem = std::string(arg) + " is given twice", false;
      into = hasValue ? WholeNumber<int>(value, low, high) : std::nullopt;
      if (!into) return problem = std::string(arg) + " needs " + what, false;
      ++i;
      return true;
    };
    // These flags take no value, so `i` stays put. The reference picks the option to set, which
    // lets one test for repeats serve all three.
    if (arg == "--temp-passed" || arg == "--play-all" || arg == "--boosters") {
      bool& flag = arg == "--temp-passed" ? o.tempPassed : arg == "--play-all" ? o.playAll : o.boosters;
      if (flag) return fail(std::string(arg) + " is given twice");
      flag = true;
    } else if (arg == "--level") {
      if (!number(o.level, 0, kMaxLevel, "a level number from 0 to 1000000")) return std::nullopt;
    } else if (arg == "--temp") {
      if (!number(o.temp, 0, board::ShelfPosInScreen::LevelCount - 1, "a catalogue level from 0 to 169"))
        return std::nullopt;
    } else if (arg == "--check") {
      if (!number(o.check, 1, kMaxCount, "a count of boards from 1 to 1000000")) return std::nullopt;
    } else if (arg == "--play") {
      if (!number(o.play, 0, board::ShelfPosInScreen::LevelCount - 1, "a catalogue level from 0 to 169"))
        return std::nullopt;
    } else if (arg == "--seeds") {
      if (!number(o.seeds, 1, kMaxCount, "a count of seeds from 1 to 1000000")) return std::nullopt;
    } else if (arg == "--coins") {
      if (!number(o.coins, 0, kMaxCoins, "a whole number of coins from 0 to 1000000000")) return std::nullopt;
    } else if (arg == "--seed") {
      if (o.seed) return fail("--seed is given twice");
      // The seed has its own branch because it spans the whole unsigned 64-bit range, while
      // `number` fills only int options.
      o.seed = hasValue ? WholeNumber<uint64_t>(value, 0, UINT64_MAX) : std::nullopt;
      if (!o.seed) return fail("--seed needs a whole number from 0 to 18446744073709551615");
      ++i;
    } else if (arg == "--data") {
      if (o.data) return fail("--data is given twice");
      // Unlike a number, a folder name cannot fail to parse, so a following flag has to be refused
      // explicitly; otherwise "--data --boosters" would take the flag as the folder.
      if (!hasValue || value.empty() || value.substr(0, 2) == "--") return fail("--data needs a folder");
      o.data = std::string(value);
      ++i;
    } else {
      return fail("unknown argument " + std::string(arg));
    }
  }
  // Counts which modes were given, not their values, so --play 0 counts as one. Past the two tests
  // below exactly one mode is set, and main relies on that.
  const int modes = int(o.level.has_value()) + int(o.check.has_value()) + int(o.play.has_value()) + int(o.playAll);
  if (modes == 0) return fail("give --level L --seed S, --check N, --play L --seed S or --play-all");
  if (modes > 1) return fail("--level, --check, --play and --play-all each ask for a run of their own: give one");
  // Every flag that the chosen run does not read is refused, not ignored.
  auto only = [&](bool given, const char* flag, const char* with) -> bool {
    // `given` is true when a flag is present without a mode that reads it. The result is true when
    // all is well, and the || chain below stops at the first misuse, so `problem` keeps the
    // message of that one.
    if (given) problem = std::string(flag) + " works only with " + with;
    return !given;
  };
  if (!only((o.temp || o.tempPassed) && !o.level, o.temp ? "--temp" : "--temp-passed", "--level") ||
      !only(o.seed && !o.level && !o.play, "--seed", "--level or --play") ||
      !only(o.seeds && !o.playAll, "--seeds", "--play-all") ||
      !only(o.data && !o.play, "--data", "--play") ||
      !only((o.coins || o.boosters) && !o.play && !o.playAll, o.coins ? "--coins" : "--boosters",
            "--play or --play-all"))
    return std::nullopt;
  // PrintBoard dereferences the seed without a test, which this line makes valid. --play-all needs
  // none, and the check above has already refused a seed given with it.
  if ((o.level || o.play) && !o.seed) return fail(std::string(o.level ? "--level" : "--play") + " needs --seed S");
  return o;
}

// Two decimals, with halves rounded away from zero: 12.3456 becomes 1234.56, then 1235, then
// 12.35. Widening to double first keeps the long tail of a float out of the printed JSON.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

Json Pair(engine::Vec2 v) { return Json::array({Rounded(v.x), Rounded(v.y)}); }

// The ordered JSON type prints keys in the order they are set here, so moving a line changes the
// output.
Json ToJson(const board::BoardPlan& plan, int level, uint64_t seed) {
  Json out;
  out["level"] = level;
  out["catalogueLevel"] = plan.CatalogueLevel;
  out["seed"] = seed;
  out["board"] = Pair(plan.CanvasSize);
  out["piece"] = Pair(plan.PieceSize);
  // Set to an empty array before the loop so that a board with no such entries prints [] and not
  // null; the same goes for the two lists below.
  out["shelves"] = Json::array();
  for (const board::ShelfPlan& shelf : plan.Shelves)
    out["shelves"].push_back({{"items", shelf.Items},
                              {"locked", shelf.Locked},
                              {"token", shelf.Place.Token},
                              {"center", Pair(shelf.Place.Center)}});
  out["paidShelves"] = Json::array();
  for (const board::PaidShelfPlan& paid : plan.PaidShelves)
    out["paidShelves"].push_back({{"token", paid.Place.Token}, {"center", Pair(paid.Place.Center)}});
  out["baskets"] = Json::array();
  for (const board::BasketPlan& basket : plan.Baskets)
    out["baskets"].push_back(
        {{"items", basket.Items}, {"token", basket.Place.Token}, {"center", Pair(basket.Place.Center)}});
  return out;
}

// Needs both the level and the seed to be set, as Parse ensures for --level.
int PrintBoard(const Options& options) {
  const int level = *options.level;
  // Parse checks each flag by itself; this rule depends on the level's value, so it is tested
  // here. A given --temp 0 passes, since presence is what counts.
  if (level >= board::kReplayFrom && !options.temp && !options.tempPassed)
    return Usage("levels from 170 on replay: give --temp T (the level to retry) or --temp-passed (a new draw)");
  // The random source is shared state, so it must be seeded before the level is chosen and the
  // board is built; seeding later would let the same command print different boards.
  engine::Random::Seed(*options.seed);
  const board::LevelChoice choice =
      board::ChooseLevel({.Level = level, .TempLevel = options.temp.value_or(0), .IsTempPassed = options.tempPassed});
  const std::optional<board::BoardPlan> plan = board::BoardGenerator(kCanvas).Build(choice.CatalogueLevel);
  if (!plan) return Usage("that level choice gives no catalogue level (check --temp)");
  std::printf("%s\n", ToJson(*plan, level, *options.seed).dump().c_str());
  return 0;
}

// The sums for one catalogue level over all its seeds; Check starts a fresh one for each level.
struct LevelTally {
  std::map<std::string, int> problems;  // broken invariant -> boards
  std::optional<uint64_t> firstBrokenSeed;
  // `shortest` starts far above a real list length so that the first board measured replaces it.
  int shortest = 1 << 30, longest = 0;
  // Wide sums, because a run may build a million boards: at 3000 entries each that is 3000000000,
  // past a 32-bit int. The int counters below grow by at most one a board.
  long long entries = 0, shelves = 0, frontEmpties = 0;
  int triples = 0, emptyFronts = 0;
};

int Check(int boards) {
  const board::BoardGenerator generator(kCanvas);
  int brokenLevels = 0;
  std::printf("%d boards of every catalogue level, seeds 0 to %d (board-tool --level L --seed S shows one)\n",
              boards, boards - 1);
  for (int level = 0; level < board::ShelfPosInScreen::LevelCount; ++level) {
    LevelTally tally;
    for (int seed = 0; seed < boards; ++seed) {
      // Reseeding before each board ties its random draws to its own seed and not to the boards
      // built before it, so one seed can be repeated alone.
      engine::Random::Seed(static_cast<uint64_t>(seed));
      const std::optional<board::BoardPlan> plan = generator.Build(level);
      // A failed build is recorded as a problem like a broken invariant, so it marks the level as
      // broken; it is then left out of the statistics, which need a plan.
      const std::vector<std::string> problems =
          plan ? board::CheckBoard(*plan) : std::vector<std::string>{"no board"};
      for (const std::string& problem : problems) ++tally.problems[problem];
      if (!problems.empty() && !tally.firstBrokenSeed) tally.firstBrokenSeed = static_cast<uint64_t>(seed);
      if (!plan) continue;
      const board::BoardStats stats = board::MeasureBoard(*plan);
      tally.shortest = std::min(tally.shortest, stats.ShortestList);
      tally.longest = std::max(tally.longest, stats.LongestList);
      tally.entries += stats.Entries;
      tally.shelves += static_cast<long long>(plan->Shelves.size());
      tally.frontEmpties += stats.FrontEmpties;
      tally.triples += stats.FrontTriple ? 1 : 0;
      tally.emptyFronts += stats.EmptyFrontRow ? 1 : 0;
    }
    // At least 1, so that a level where no board could be built divides by one and shows means of
    // 0.
    const double shelves = static_cast<double>(std::max(1LL, tally.shelves));
    // Means are per shelf, percentages per board asked for: 120 entries on 40 shelves give a mean
    // of 3.00, and 5 triples in 200 boards give 2.5%. Parse keeps `boards` at 1 or more.
    std::printf("level %3d: lists %2d-%2d (mean %5.2f), front empties %.2f a shelf, front triple %5.1f%%, "
                "empty front row %5.1f%%: %s\n",
                level, tally.shortest, tally.longest, static_cast<double>(tally.entries) / shelves,
                static_cast<double>(tally.frontEmpties) / shelves, 100.0 * tally.triples / boards,
                100.0 * tally.emptyFronts / boards, tally.problems.empty() ? "ok" : "BROKEN");
    if (tally.problems.empty()) continue;
    ++brokenLevels;
    // A recorded problem also sets firstBrokenSeed in the loop above, so the dereference below
    // always finds a value.
    for (const auto& [problem, count] : tally.problems)
      std::printf("    %s (%d boards, first at seed %llu)\n", problem.c_str(), count,
                  static_cast<unsigned long long>(*tally.firstBrokenSeed));
  }
  std::printf("%d of %d levels broke an invariant\n", brokenLevels, board::ShelfPosInScreen::LevelCount);
  return brokenLevels == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is looked for before anything is parsed, so it is printed even when the other arguments
  // are wrong. The status is 1 only when writing the text fails.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return std::fputs(kUsage, stdout) < 0 ? 1 : 0;
  }
  std::string problem;
  const std::optional<Options> options = Parse(argc, argv, problem);
  if (!options) return Usage(problem.c_str());
  // The defaults fill what the chosen mode leaves out: --play-all has no level or seed of its own,
  // --play has no seed count, and an empty path means no data folder.
  if (options->play || options->playAll)
    return tools::RunBot({.all = options->playAll,
                          .level = options->play.value_or(0),
                          .seed = options->seed.value_or(1),
                          .seeds = options->seeds.value_or(1),
                          .coins = options->coins.value_or(0),
                          .data = options->data.value_or(""),
                          .boosters = options->boosters});
  if (options->check) return Check(*options->check);
  // Parse let exactly one mode through, so what remains here is --level.
  return PrintBoard(*options);
}
