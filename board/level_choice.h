#pragma once
// Which catalogue level a load of the level scene plays. Past the last
// catalogue level the game replays levels 120 to 169: a new draw after a win,
// the same level again otherwise.
namespace board {

// The player-state fields the choice reads (copied from GameMode).
struct LevelChoiceInput {
  int Level = 0;              // GameMode.Level, the player's level count
  int TempLevel = 0;          // GameMode.TempLevel, the replay level last drawn
  bool IsTempPassed = false;  // GameMode.IsTempPassed, set by a win from level 170 on
};

struct LevelChoice {
  int CatalogueLevel = 0;  // what SpawnShelfs.Level holds for the whole level
  // True when a new replay level was drawn: the caller copies TempLevel and
  // IsTempPassed back into GameMode and saves. Nothing to write otherwise.
  bool StateChanged = false;
  int TempLevel = 0;
  bool IsTempPassed = false;
};

inline constexpr int kFirstReplayLevel = 120;
inline constexpr int kReplayFrom = 170;

// Draws from the global generator only when a new replay level is due.
[[nodiscard]] LevelChoice ChooseLevel(const LevelChoiceInput& state);

}  // namespace board
