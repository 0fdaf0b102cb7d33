// board-tool: prints the generated board of a level as JSON, or checks the
// generator's invariants over many boards of every catalogue level.
//
//   board-tool --level L --seed S [--temp T] [--temp-passed]
//   board-tool --check N
//   board-tool --play L --seed S [--coins C] [--data DIR] [--boosters]   (the bot; --play-all [--seeds N] for every level)
//   board-tool --help
#include <cmath>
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

constexpr engine::Vec2 kCanvas{1080, 1920};

struct Options {
  std::optional<int> level;
  std::optional<uint64_t> seed;
  int temp = 0;
  bool tempGiven = false;
  bool tempPassed = false;
  std::optional<int> check;
};

// One flag a line, so that a new flag is a line of its own.
constexpr const char* kUsage =
    "usage: board-tool --level L --seed S [--temp T] [--temp-passed]\n"
    "       board-tool --check N\n"
    "       board-tool --play L --seed S [--coins C] [--data DIR] [--boosters]\n"
    "       board-tool --play-all [--seeds N] [--coins C] [--boosters]\n"
    "  --level L      print the board of level L (0 or more) as JSON\n"
    "  --seed S       the generator's seed\n"
    "  --temp T       levels from 170 on: the level replayed\n"
    "  --temp-passed  levels from 170 on: draw a new replay level\n"
    "  --check N      N boards of every catalogue level: invariants and statistics\n"
    "  --play L       the bot plays level L through the touch path\n"
    "  --play-all     the bot plays every catalogue level\n"
    "  --seeds N      with --play-all: seeds 1 to N of each level\n"
    "  --coins C      with --play or --play-all: the coins to start with\n"
    "  --boosters     with --play or --play-all: the bot presses the boosters it owns when stuck\n"
    "  --data DIR     with --play: the game's whole level scene on DIR's player state (a new one\n"
    "                 at level L when DIR holds none), the win sequence run to its end, saved in DIR\n"
    "  --help         print this text\n";

int Usage(const char* problem) {
  std::fprintf(stderr, "board-tool: %s\n%s", problem, kUsage);
  return 2;
}

std::optional<long long> Number(const char* text) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0') return std::nullopt;
  return value;
}

double Rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

Json Pair(engine::Vec2 v) { return Json::array({Rounded(v.x), Rounded(v.y)}); }

Json ToJson(const board::BoardPlan& plan, int level, uint64_t seed) {
  Json out;
  out["level"] = level;
  out["catalogueLevel"] = plan.CatalogueLevel;
  out["seed"] = seed;
  out["board"] = Pair(plan.CanvasSize);
  out["piece"] = Pair(plan.PieceSize);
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

int PrintBoard(const Options& options) {
  const int level = *options.level;
  if (level < 0) return Usage("--level must be 0 or more");
  if (level >= board::kReplayFrom && !options.tempGiven && !options.tempPassed)
    return Usage("levels from 170 on replay: give --temp T (the level to retry) or --temp-passed (a new draw)");
  engine::Random::Seed(*options.seed);
  const board::LevelChoice choice =
      board::ChooseLevel({.Level = level, .TempLevel = options.temp, .IsTempPassed = options.tempPassed});
  const std::optional<board::BoardPlan> plan = board::BoardGenerator(kCanvas).Build(choice.CatalogueLevel);
  if (!plan) return Usage("that level choice gives no catalogue level (check --temp)");
  std::printf("%s\n", ToJson(*plan, level, *options.seed).dump().c_str());
  return 0;
}

struct LevelTally {
  std::map<std::string, int> problems;  // broken invariant -> boards
  std::optional<uint64_t> firstBrokenSeed;
  int shortest = 1 << 30, longest = 0;
  long long entries = 0, shelves = 0, frontEmpties = 0;
  int triples = 0, emptyFronts = 0;
};

int Check(int boards) {
  if (boards < 1) return Usage("--check needs a count of 1 or more");
  const board::BoardGenerator generator(kCanvas);
  int brokenLevels = 0;
  std::printf("%d boards of every catalogue level, seeds 0 to %d (board-tool --level L --seed S shows one)\n",
              boards, boards - 1);
  for (int level = 0; level < board::ShelfPosInScreen::LevelCount; ++level) {
    LevelTally tally;
    for (int seed = 0; seed < boards; ++seed) {
      engine::Random::Seed(static_cast<uint64_t>(seed));
      const std::optional<board::BoardPlan> plan = generator.Build(level);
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
    const double shelves = static_cast<double>(std::max(1LL, tally.shelves));
    std::printf("level %3d: lists %2d-%2d (mean %5.2f), front empties %.2f a shelf, front triple %5.1f%%, "
                "empty front row %5.1f%%: %s\n",
                level, tally.shortest, tally.longest, static_cast<double>(tally.entries) / shelves,
                static_cast<double>(tally.frontEmpties) / shelves, 100.0 * tally.triples / boards,
                100.0 * tally.emptyFronts / boards, tally.problems.empty() ? "ok" : "BROKEN");
    if (tally.problems.empty()) continue;
    ++brokenLevels;
    for (const auto& [problem, count] : tally.problems)
      std::printf("    %s (%d boards, first at seed %llu)\n", problem.c_str(), count,
                  static_cast<unsigned long long>(*tally.firstBrokenSeed));
  }
  std::printf("%d of %d levels broke an invariant\n", brokenLevels, board::ShelfPosInScreen::LevelCount);
  return brokenLevels == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return std::fputs(kUsage, stdout) < 0 ? 1 : 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--play" || arg == "--play-all") return tools::RunBot(argc, argv);
  }
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<long long> { return i + 1 < argc ? Number(argv[++i]) : std::nullopt; };
    if (arg == "--temp-passed") {
      options.tempPassed = true;
    } else if (arg == "--level" || arg == "--seed" || arg == "--temp" || arg == "--check") {
      const std::optional<long long> number = value();
      if (!number) return Usage("a flag is missing its number");
      if (arg == "--level") options.level = static_cast<int>(*number);
      if (arg == "--seed") options.seed = static_cast<uint64_t>(*number);
      if (arg == "--temp") {
        options.temp = static_cast<int>(*number);
        options.tempGiven = true;
      }
      if (arg == "--check") options.check = static_cast<int>(*number);
    } else {
      return Usage("unknown argument");
    }
  }
  if (options.check) return Check(*options.check);
  if (!options.level || !options.seed) return Usage("give --level and --seed, or --check");
  return PrintBoard(options);
}
