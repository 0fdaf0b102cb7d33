/*
 * Drives the heart labels from the player state. Show asks for regained hearts and sets the
 * countdown; each Tick then handles unlimited hearts first, full hearts second and the running
 * countdown last, asking the controller again once the time is used up.
 */
#include "state/heart_label.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/wall_clock.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"

namespace state {

void HeartLabel::SetCount(int hearts) {
  if (engine::Label* count = HeartCountText.get()) count->SetText(std::to_string(hearts));
}

void HeartLabel::Show() {
  isEnabled = true;
  if (HeartController* hearts = HeartController::Instance.get()) {
    const int next = hearts->UpdateHeartTimerUI(true);
    // A negative answer becomes 0, which makes a later tick ask again.
    timeToNextHeart = next < 0 ? 0 : float(next);
  }
  // After the ask, so a screen shown again shows the hearts regained meanwhile.
  if (const GameMode* mode = GameMode::Instance.get()) SetCount(mode->HeartCount);
}

void HeartLabel::Tick() {
  GameMode* mode = GameMode::Instance.get();
  if (!mode) return;
  engine::Label* time = HeartTimeText.get();
  if (mode->isInfinteHeart) {
    if (time) time->SetText(kFull);
    timeToNextHeart = 0;
    // A start that was never recorded cannot be counted from: the time is up.
    const double elapsed =
        mode->InfiniteHeartTime ? engine::WallClock::Now().SecondsSince(*mode->InfiniteHeartTime) : 1e18;
    // With a duration of 1800 and a start 1750 seconds ago, 50 remain; at 0 or below the unlimited
    // time ends and the player is left with five hearts.
    const double remaining = double(mode->InfinteHeartDuration) - elapsed;
    engine::Label* count = HeartCountText.get();
    if (remaining <= 0) {
      mode->isInfinteHeart = false;
      mode->InfinteHeartDuration = 0;
      mode->InfiniteHeartTime.reset();
      mode->HeartCount = 5;
      mode->Saving();
      if (engine::Object* icon = InfiniteIMG.get()) icon->SetActive(false);
      SetCount(5);
      if (count) count->GetObject().SetActive(true);
    } else {
      if (engine::Object* icon = InfiniteIMG.get()) icon->SetActive(true);
      if (count) count->GetObject().SetActive(false);
    }
    return;
  }
  if (mode->HeartCount >= 5) {
    if (time) time->SetText(kFull);
    timeToNextHeart = 0;
    return;
  }
  if (isEnabled) {
    isEnabled = false;
    return;
  }
  if (timeToNextHeart > 0) {
    // The caller must tick at kTick intervals, or the countdown drifts from game time.
    timeToNextHeart -= kTick;
  } else {
    const int next = HeartController::Instance ? HeartController::Instance->UpdateHeartTimerUI(false) : 0;
    SetCount(mode->HeartCount);
    timeToNextHeart = next < 1 ? 0 : float(next);
    // The answer is 0 when hearts have just become full, so the return below keeps this text from
    // being overwritten.
    if (time && mode->HeartCount >= 5) time->SetText(kFull);
  }
  // For example, 125.4 seconds gives 2 minutes and 5 seconds, shown as 02:05.
  const int minutes = int(std::floor(timeToNextHeart / 60));
  const int seconds = int(std::floor(std::fmod(timeToNextHeart, 60.0f)));
  // Below one second the previous text stays, so 00:00 is not shown.
  if (minutes <= 0 && seconds <= 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  if (time) time->SetText(text);
}

}  // namespace state
