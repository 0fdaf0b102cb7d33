/*
 * Keeps the rules and the player's state of the timed extras, with Extra as the key to both.
 * StartExtra spends one and stores the start time; CheckExpiry later compares that time with the
 * one it is given, so nothing counts down in between. The accessors return references into
 * GameMode, so a write through them changes the player's state directly.
 */
#include "play/timed_extras.h"

#include "state/player_limits.h"

namespace play {

namespace {
// Rows follow the order of Extra, because RuleOf uses the enum's value as the index.
constexpr std::array<ExtraRule, 3> kRules{{
    {11, 900.0f, 4, "magnet", {3.0f, 3.223f}, "MagnetBTN"},
    {14, 900.0f, 5, "clock", {2.8f, 3.223f}, "TimeBTN"},
    {17, 300.0f, 6, "star", {3.3f, 3.223f}, "StarBTN"},
}};
}  // namespace

const ExtraRule& RuleOf(Extra e) { return kRules[size_t(e)]; }

bool& Running(state::GameMode& m, Extra e) {
  return e == Extra::Magnet ? m.isExtraMagnet : e == Extra::Time ? m.isExtraTime : m.isExtraStar;
}
int& Count(state::GameMode& m, Extra e) {
  return e == Extra::Magnet ? m.ExtraMagnetC : e == Extra::Time ? m.ExtraTimeC : m.ExtraStarC;
}
state::OptionalDateTime& StartTime(state::GameMode& m, Extra e) {
  return e == Extra::Magnet ? m.ExtraMagnetTime : e == Extra::Time ? m.ExtratimerTime : m.ExtraStarTime;
}
float& Duration(state::GameMode& m, Extra e) {
  return e == Extra::Magnet ? m.ExtraMagnetDuration : e == Extra::Time ? m.ExtraTimeDuration : m.ExtraStarDuration;
}
bool& FirstUse(state::GameMode& m, Extra e) {
  return e == Extra::Magnet ? m.isFirstExtraMagnet : e == Extra::Time ? m.isFirstExtraTime : m.isFirstExtraStar;
}

void StartExtra(state::GameMode& mode, Extra e) {
  if (Running(mode, e) || Count(mode, e) <= 0) return;
  Running(mode, e) = true;
  Count(mode, e) -= 1;
  StartTime(mode, e) = engine::WallClock::Now();
  mode.Saving();
}

// With a Duration of 900, 899 elapsed seconds keep the extra running and 900 end it. A running
// extra with no start time counts as fully elapsed and ends here.
bool CheckExpiry(state::GameMode& mode, Extra e, const engine::DateTime& now) {
  if (!Running(mode, e)) return false;
  state::OptionalDateTime& start = StartTime(mode, e);
  // A start in the future (a clock set back) counts from now: never longer than the extra's own time.
  const double elapsed = start ? state::SecondsSinceHeld(*start, now) : double(Duration(mode, e));
  if (double(Duration(mode, e)) - elapsed > 0) return true;
  StartTime(mode, e) = std::nullopt;
  Duration(mode, e) = RuleOf(e).runTime;
  Running(mode, e) = false;
  mode.Saving();
  return false;
}

}  // namespace play
