#pragma once
// The three timed extras (extra magnet, extra time, extra star) as the player
// state keeps them: unlock level, run time, purchase index, and the fields of
// each. Starting spends one and records the wall-clock start; an extra ends
// only when a panel with the extras is shown after its run time.
#include <array>
#include <string>

#include "engine/math.h"
#include "engine/wall_clock.h"
#include "state/game_mode.h"

namespace play {

enum class Extra { Magnet = 0, Time = 1, Star = 2 };
inline constexpr std::array<Extra, 3> kExtras{Extra::Magnet, Extra::Time, Extra::Star};

struct ExtraRule {
  int level;          // usable from this GameMode.Level on
  float runTime;      // seconds of wall-clock time
  int purchaseIndex;  // BuyExtraOption's index
  const char* icon;   // stand-in art
  engine::Vec2 iconScale;
  const char* name;   // the button's object name
};

[[nodiscard]] const ExtraRule& RuleOf(Extra e);

bool& Running(state::GameMode& mode, Extra e);
int& Count(state::GameMode& mode, Extra e);
state::OptionalDateTime& StartTime(state::GameMode& mode, Extra e);
float& Duration(state::GameMode& mode, Extra e);
bool& FirstUse(state::GameMode& mode, Extra e);

// Running flag, count − 1, start time now; saved. Nothing for a count of 0
// or an extra already running.
void StartExtra(state::GameMode& mode, Extra e);
// Ends the extra when its run time is up (start cleared, run time reset,
// saved); true while it still runs.
bool CheckExpiry(state::GameMode& mode, Extra e, const engine::DateTime& now);

}  // namespace play
