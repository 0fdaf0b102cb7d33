#pragma once
// A bot that plays a level headless through the player's touch path, with a
// greedy strategy: complete a pair, else join a kind, else make room.
#include <array>
#include <cstdint>
#include <string>

namespace tools {

struct BotResult {
  int level = 0;
  uint64_t seed = 0;
  int moves = 0;
  int clears = 0;
  int itemsLeft = 0;
  double clockSeconds = 0;  // what the level's clock would show at the end
  bool cleared = false;
  std::string stop;  // "cleared", "board full", "no move" (nothing may be picked up), "time out", "move limit", "no level"
  std::array<int, 4> boostersUsed{};  // wand, magnet, shuffle, freeze
};

// Plays the level scene with its header and booster bar; with `boosters`
// the bot presses a booster the player state owns when it has no good move.
[[nodiscard]] BotResult PlayLevel(int level, uint64_t seed, int coins = 0, bool boosters = false);

// board-tool --play L --seed S [--coins C] [--boosters] | --play-all --seeds N: prints the results as JSON lines.
int RunBot(int argc, char** argv);

}  // namespace tools
