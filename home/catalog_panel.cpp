/*
 * Shows the coin, gem and heart counts and a countdown to the next heart. OnShow fills the labels
 * and takes the seconds left from HeartController; from the first frame on, TimerHeart counts them
 * down ten times a second and asks again at zero. While infinite hearts run, TimerHeart instead
 * watches for their end and then writes the result back to GameMode.
 */
#include "home/catalog_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/wall_clock.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"

namespace home {

engine::Handle<CatalogPanel> CatalogPanel::Instance;

namespace {

constexpr const char* kFull = "کامل";

int NextHeart(bool isFromOut) {
  state::HeartController* hearts = state::HeartController::Instance.get();
  return hearts ? hearts->UpdateHeartTimerUI(isFromOut) : 0;
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->SetText(text);
}

}  // namespace

void CatalogPanel::OnCreate() {
  if (!Instance) Instance = this;
}

void CatalogPanel::OnShow() {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    SetText(CoinText, std::to_string(mode->Coin));
    SetText(GemText, std::to_string(mode->Gem));
    SetText(HeartCountText, std::to_string(mode->HeartCount));
  }
  isEnabled = true;
  timeToNextHeart = float(std::max(0, NextHeart(true)));
  if (engine::Object* cards = ScrollPanel.get())
    for (engine::Object* card : cards->Children()) card->SetActive(true);
}

void CatalogPanel::OnHide() {
  if (engine::Object* cards = ScrollPanel.get())
    for (engine::Object* card : cards->Children()) card->SetActive(false);
}

// Started here and not in OnShow, which runs on every opening and would add another timer each
// time.
void CatalogPanel::OnFirstFrame() { InvokeRepeating("TimerHeart", 0, 0.1f); }

void CatalogPanel::TimerHeart() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->isInfinteHeart) {
    SetText(HeartTimeText, kFull);
    timeToNextHeart = 0;
    // Without a start time nothing counts as elapsed. With a duration of 1800 and a start 600
    // seconds ago, 1200 remain and the icon stays on.
    const double elapsed =
        mode->InfiniteHeartTime ? engine::WallClock::Now().SecondsSince(*mode->InfiniteHeartTime) : 0.0;
    const double remaining = mode->InfinteHeartDuration - elapsed;
    if (remaining <= 0) {
      mode->isInfinteHeart = false;
      mode->InfinteHeartDuration = 0;
      mode->InfiniteHeartTime.reset();
      mode->HeartCount = 5;
      mode->Saving();
      if (engine::Object* icon = InfiniteIMG.get()) icon->SetActive(false);
      SetText(HeartCountText, std::to_string(mode->HeartCount));
      if (HeartCountText) HeartCountText->GetObject().SetActive(true);
    } else {
      if (engine::Object* icon = InfiniteIMG.get()) icon->SetActive(true);
      if (HeartCountText) HeartCountText->GetObject().SetActive(false);
    }
    return;
  }
  if (mode->HeartCount >= 5) {
    SetText(HeartTimeText, kFull);
    timeToNextHeart = 0;
    return;
  }
  // Set by OnShow, this skips one countdown tick after the panel opens.
  if (isEnabled) {
    isEnabled = false;
    return;
  }
  if (timeToNextHeart > 0) {
    // Must match the repeat interval given in OnFirstFrame.
    timeToNextHeart -= 0.1f;
  } else {
    const int n = NextHeart(false);
    SetText(HeartCountText, std::to_string(mode->HeartCount));
    timeToNextHeart = float(std::max(0, n));
    if (mode->HeartCount >= 5) SetText(HeartTimeText, kFull);
  }
  // 125.4 seconds give 2 and 5, shown as 02:05. Below one second both are zero or less, and the
  // label keeps its last text.
  const int minutes = int(std::floor(timeToNextHeart / 60));
  const int seconds = int(std::floor(std::fmod(timeToNextHeart, 60.0f)));
  if (minutes <= 0 && seconds <= 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  SetText(HeartTimeText, text);
}

void CatalogPanel::RegisterOperations(engine::OperationTableOf<CatalogPanel>& ops) {
  ops.Add("TimerHeart", &CatalogPanel::TimerHeart);
}

}  // namespace home
