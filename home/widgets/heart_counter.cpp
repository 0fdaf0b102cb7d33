/*
 * Keeps a screen's heart display up to date and applies the rules of time behind it. Show asks the
 * regeneration service for the seconds left, then each tick takes one of three paths: unlimited
 * hearts, full hearts, or counting down and asking again at zero. Counts and the unlimited state
 * live in the shared GameMode, while the countdown belongs to the screen.
 */
#include "home/widgets/heart_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/wall_clock.h"
#include "home/widgets/popups.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/heart_regen.h"

namespace home {

std::string HeartCountdown(float seconds) {
  // Both parts round down: 125.7 gives "02:05" and 0.6 gives an empty text. The -1 of a counter
  // not yet shown also comes out empty.
  const int minutes = int(std::floor(seconds / 60.0f));
  const int rest = int(std::floor(std::fmod(seconds, 60.0f)));
  if (minutes <= 0 && rest <= 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

namespace {

// Seconds to the next heart from the regeneration service, never negative.
float AskHearts(bool isFromOut) {
  state::HeartController* hearts = state::HeartController::Instance.get();
  return hearts ? float(std::max(0, hearts->UpdateHeartTimerUI(isFromOut))) : 0.0f;
}

void SetShown(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Unlimited hearts whose time is up end here: hearts full, saved. True when they ended.
bool EndUnlimitedHeartsIfDue(state::GameMode& mode) {
  if (!mode.isInfinteHeart) return false;
  const engine::DateTime now = engine::WallClock::Now();
  // A start that was never recorded cannot be counted from: the time is up.
  if (mode.InfiniteHeartTime && double(mode.InfinteHeartDuration) - now.SecondsSince(*mode.InfiniteHeartTime) > 0)
    return false;
  // The fields are all reset before Saving, so the stored state has full hearts and no unlimited
  // time left.
  mode.isInfinteHeart = false;
  mode.InfinteHeartDuration = 0;
  mode.InfiniteHeartTime.reset();
  mode.HeartCount = state::kMaxHearts;
  mode.Saving();
  return true;
}

}  // namespace

void HeartCounter::Show() {
  isEnabled = true;
  timeToNextHeart = AskHearts(true);
  // After the ask, so that hearts regained meanwhile are counted.
  if (const state::GameMode* mode = state::GameMode::Instance.get()) SetLabel(HeartCountText, std::to_string(mode->HeartCount));
}

void TickHeartCounter(const HeartCounterFields& f) {
  state::GameMode* maybe = state::GameMode::Instance.get();
  if (!maybe) return;
  state::GameMode& mode = *maybe;
  const auto& HeartCountText = f.HeartCountText;
  const auto& HeartTimeText = f.HeartTimeText;
  bool& isEnabled = f.isEnabled;
  float& timeToNextHeart = f.timeToNextHeart;
  engine::Label* count = HeartCountText.get();
  if (mode.isInfinteHeart) {
    SetLabel(HeartTimeText, kFullWord);
    // Zero makes the countdown text at the end empty, so the full word stays; it also makes the
    // service be asked as soon as hearts are missing.
    timeToNextHeart = 0;
    if (EndUnlimitedHeartsIfDue(mode)) {
      SetShown(f.InfiniteIMG.get(), false);
      SetLabel(HeartCountText, std::to_string(mode.HeartCount));
      if (count) SetShown(&count->GetObject(), true);
    } else {
      SetShown(f.InfiniteIMG.get(), true);
      if (count) SetShown(&count->GetObject(), false);
    }
  } else if (mode.HeartCount >= state::kMaxHearts) {
    SetLabel(HeartTimeText, kFullWord);
    timeToNextHeart = 0;
  } else if (isEnabled) {
    // The flag is cleared only here, so it outlasts any ticks spent with full or unlimited hearts.
    isEnabled = false;
    return;
  } else if (timeToNextHeart == -1) {
    // not shown yet
  } else if (timeToNextHeart > 0) {
    // The last step may end slightly below 0 but never near -1, so it cannot be mistaken for "not
    // shown yet".
    timeToNextHeart -= kHeartTick;
  } else {
    // Asking can add hearts, so the count is written afterwards.
    timeToNextHeart = AskHearts(false);
    SetLabel(HeartCountText, std::to_string(mode.HeartCount));
    if (mode.HeartCount >= state::kMaxHearts) SetLabel(HeartTimeText, kFullWord);
  }
  if (const std::string text = HeartCountdown(timeToNextHeart); !text.empty()) SetLabel(HeartTimeText, text);
}

}  // namespace home
