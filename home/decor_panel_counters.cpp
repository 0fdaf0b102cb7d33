// The home screen's labels: level, coins, gems, the star bar's count and the
// hearts with their countdown.
#include <string>

#include "home/decor_panel.h"
#include "home/widgets/heart_counter.h"
#include "state/game_mode.h"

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
  TickHeartCounter({HeartCountText, HeartTimeText, InfiniteIMG, isEnabled, timeToNextHeart});
}

}  // namespace home
