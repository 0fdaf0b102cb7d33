#include "board/level_choice.h"

#include "engine/log.h"
#include "engine/random.h"

namespace board {

LevelChoice ChooseLevel(const LevelChoiceInput& state) {
  LevelChoice choice{state.Level, false, state.TempLevel, state.IsTempPassed};
  if (state.Level < kReplayFrom) return choice;
  if (!state.IsTempPassed) {
    choice.CatalogueLevel = state.TempLevel;
    return choice;
  }
  // Redraw until the level differs from the last one. A source stuck on one
  // value (a script run dry) would never end the loop, so after many tries
  // the next level along is taken instead.
  constexpr int kMaxTries = 10000;
  int drawn = state.TempLevel;
  for (int tries = 0; tries < kMaxTries && drawn == state.TempLevel; ++tries)
    drawn = engine::Random::Range(kFirstReplayLevel, kReplayFrom);
  if (drawn == state.TempLevel) {
    engine::Log::Error("ChooseLevel: the random source repeats one value; check what seeds or scripts it");
    drawn = kFirstReplayLevel + (state.TempLevel - kFirstReplayLevel + 1) % (kReplayFrom - kFirstReplayLevel);
  }
  choice.CatalogueLevel = drawn;
  choice.StateChanged = true;
  choice.TempLevel = drawn;
  choice.IsTempPassed = false;
  return choice;
}

}  // namespace board
