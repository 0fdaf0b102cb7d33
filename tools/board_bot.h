#pragma once
// A bot that plays a level headless through the player's touch path, with a
// greedy strategy: complete a pair, else join a kind, else make room.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tools {

struct BotPlayer {
  int level, gold, gem, cube, coin, hearts;
};

struct BotResult {
  int level = 0;
  uint64_t seed = 0;
  int moves = 0;
  int clears = 0;
  int itemsLeft = 0;
  double clockSeconds = 0;  // what the level's clock would show at the end
  bool cleared = false;
  std::string stop;
  // With a data folder: the player state as the save file holds it at the end
  // (`unsaved`: the game holds other numbers), and whether the win sequence ran to its end.
  std::optional<BotPlayer> player;
  bool unsaved = false;
  bool winSequenceEnded = false;  // "cleared", "board full", "no move" (nothing may be picked up), "time out", "move limit", "no level"
  std::array<int, 4> boostersUsed{};  // wand, magnet, shuffle, freeze
};

// The level scene with its header and booster bar; with `data`, the game's
// whole level scene is played on the player state saved there (a new one at
// `level` when there is none), and saved there. With `boosters` the bot
// presses a booster the player state owns when it has no good move.
[[nodiscard]] BotResult PlayLevel(int level, uint64_t seed, int coins = 0, const std::filesystem::path& data = {},
                                  bool boosters = false);

// What board-tool --play and --play-all were asked, checked by its command line.
struct BotRequest {
  bool all = false;  // --play-all: every catalogue level, seeds 1 to `seeds`
  int level = 0;
  uint64_t seed = 1;
  int seeds = 1;
  int coins = 0;
  std::filesystem::path data;  // --play only; empty: none
  bool boosters = false;
};

// Plays what was asked and prints the results as JSON lines; with a data
// folder, holds its lock as the game does and reports what the save file
// holds at the end. Returns the exit status.
int RunBot(const BotRequest& request);

}  // namespace tools
