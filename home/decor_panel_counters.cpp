// The home screen's labels: level, coins, gems, the star bar's count and the
// hearts with their countdown.
#include <string>

#include "home/decor_panel.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/player_limits.h"

namespace home {

void DecorPanel::RefreshStarBar() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  const int target = CurrentTarget();
  if (target <= 0) return;
  // Once every box is open the bar stays full at the last target.
  const bool allOpened = AllProgressBoxesOpened(mode->DecorProgressIndex);
  const int shown = allOpened ? target : mode->Gold;
  if (AwardProgressBar) AwardProgressBar->SetFillAmount(float(shown) / float(target));
  if (AwardText) AwardText->SetText(std::to_string(shown) + "/" + std::to_string(target));
}

void DecorPanel::RefreshCounters() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (LevelText) LevelText->SetText("مرحله " + std::to_string(mode->Level + 1));
  if (GemText) GemText->SetText(std::to_string(mode->Gem));
  if (CoinText) CoinText->SetText(std::to_string(mode->Coin));
  if (HeartCountText) HeartCountText->SetText(std::to_string(mode->HeartCount));
}

void DecorPanel::TimerHeart() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  const auto setTime = [this](const std::string& text) {
    if (HeartTimeText) HeartTimeText->SetText(text);
  };
  if (mode->isInfinteHeart) {
    setTime("کامل");
    timeToNextHeart = 0;
    const double elapsed = mode->InfiniteHeartTime
                               ? state::SecondsSinceHeld(*mode->InfiniteHeartTime, engine::WallClock::Now())
                               : mode->InfinteHeartDuration;
    const double remaining = double(mode->InfinteHeartDuration) - elapsed;
    if (remaining <= 0) {
      mode->isInfinteHeart = false;
      mode->InfinteHeartDuration = 0;
      mode->InfiniteHeartTime.reset();
      mode->HeartCount = 5;
      mode->Saving();
      if (InfiniteIMG) InfiniteIMG->SetActive(false);
      if (HeartCountText) {
        HeartCountText->SetText("5");
        HeartCountText->GetObject().SetActive(true);
      }
    } else {
      if (InfiniteIMG) InfiniteIMG->SetActive(true);
      if (HeartCountText) HeartCountText->GetObject().SetActive(false);
    }
    return;
  }
  if (mode->HeartCount >= 5) {
    setTime("کامل");
    timeToNextHeart = 0;
    return;
  }
  // The first tick after a show only takes note; the show has just asked.
  if (isEnabled) {
    isEnabled = false;
    return;
  }
  if (timeToNextHeart > 0) {
    timeToNextHeart -= 0.1f;
  } else if (state::HeartController* hearts = state::HeartController::Instance.get()) {
    const int n = hearts->UpdateHeartTimerUI(false);
    if (HeartCountText) HeartCountText->SetText(std::to_string(mode->HeartCount));
    timeToNextHeart = n < 1 ? 0.0f : float(n);
    if (mode->HeartCount >= 5) setTime("کامل");
  }
  if (const std::string text = HeartCountdown(timeToNextHeart); !text.empty()) setTime(text);
}

}  // namespace home
