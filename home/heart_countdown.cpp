/*
 * Keeps the heart count and the time to the next heart on screen. Refresh loads the remaining
 * seconds from the heart controller, and Tick then lowers them by kHeartTick a call, asking again
 * once they run out. Unlimited hearts and a full count bypass the countdown.
 */
#include "home/heart_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/wall_clock.h"
#include "home/popups.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/heart_regen.h"

namespace home {

namespace {

// Seconds to the next heart from the regeneration service, never negative.
float AskHearts(bool isFromOut) {
  // Without a controller the answer is 0, which leaves the time label as it is.
  state::HeartController* hearts = state::HeartController::Instance.get();
  return hearts ? float(std::max(0, hearts->UpdateHeartTimerUI(isFromOut))) : 0.0f;
}


void Show(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// Returns true just on the call that ends the unlimited time. With a duration of 1800 and 1700
// seconds gone, 100 remain and nothing changes. A missing start time counts as no time gone.
bool EndUnlimitedHeartsIfDue(state::GameMode& mode) {
  if (!mode.isInfinteHeart) return false;
  const engine::DateTime now = engine::WallClock::Now();
  const double since = mode.InfiniteHeartTime ? now.SecondsSince(*mode.InfiniteHeartTime) : 0.0;
  if (double(mode.InfinteHeartDuration) - since > 0) return false;
  mode.isInfinteHeart = false;
  mode.InfinteHeartDuration = 0;
  mode.InfiniteHeartTime.reset();
  mode.HeartCount = state::kMaxHearts;
  mode.Saving();
  return true;
}

void HeartCountdown::Refresh(state::GameMode& mode) {
  SetLabel(HeartCountText, std::to_string(mode.HeartCount));
  isEnabled = true;
  timeToNextHeart = AskHearts(true);
}

void HeartCountdown::Tick(state::GameMode& mode) {
  engine::Label* count = HeartCountText.get();
  if (mode.isInfinteHeart) {
    SetLabel(HeartTimeText, kFullWord);
    timeToNextHeart = 0;
    if (EndUnlimitedHeartsIfDue(mode)) {
      Show(InfiniteIMG.get(), false);
      SetLabel(HeartCountText, std::to_string(mode.HeartCount));
      if (count) Show(&count->GetObject(), true);
    } else {
      Show(InfiniteIMG.get(), true);
      if (count) Show(&count->GetObject(), false);
    }
  } else if (mode.HeartCount >= state::kMaxHearts) {
    SetLabel(HeartTimeText, kFullWord);
    timeToNextHeart = 0;
  } else if (isEnabled) {
    // The first counting tick after Refresh is skipped, so the fresh time is not shortened at
    // once.
    isEnabled = false;
    return;
  } else if (timeToNextHeart == -1) {
    // not shown yet
  } else if (timeToNextHeart > 0) {
    timeToNextHeart -= kHeartTick;
  } else {
    // The count label and the full check follow the request, so they show what it left in
    // HeartCount.
    timeToNextHeart = AskHearts(false);
    SetLabel(HeartCountText, std::to_string(mode.HeartCount));
    if (mode.HeartCount >= state::kMaxHearts) SetLabel(HeartTimeText, kFullWord);
  }
  // 125 seconds become 2 minutes and 5 seconds, shown as 02:05.
  const double minutes = std::floor(timeToNextHeart / 60.0);
  const double seconds = std::floor(std::fmod(double(timeToNextHeart), 60.0));
  // Zero and the -1 mark both stop here, which keeps a full word set above from being overwritten.
  if (minutes <= 0 && seconds <= 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", int(minutes), int(seconds));
  SetLabel(HeartTimeText, text);
}

}  // namespace home
