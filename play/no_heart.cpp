#include "play/no_heart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state/decor_panel_shared.h"
#include "play/level_panels.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/scene_controller.h"

namespace play {

void NoHeart::OnFirstFrame() { InvokeRepeating("TimerTick", 0, 1); }

void NoHeart::TimerTick() {
  float t = timeToNextHeart;
  bool ranDown = false;
  if (t > 0) {
    t -= 1;
    ranDown = t <= 0;
  } else {
    state::HeartController* hearts = state::HeartController::Instance.get();
    const int next = hearts ? hearts->UpdateHeartTimerUI(false) : 0;
    t = next > 0 ? float(next) : 0;
  }
  timeToNextHeart = t;
  const int minutes = int(std::floor(t / 60));
  const int seconds = int(std::floor(std::fmod(t, 60.0f)));
  // A clock that reports no time left while no heart is back has only just
  // begun its step (it says "ask again"): the panel stays for the next tick.
  const state::GameMode* mode = state::GameMode::Instance.get();
  const bool heartBack = mode && mode->HeartCount > 0;
  if (minutes <= 0 && seconds <= 0 && (ranDown || heartBack)) {
    // Leaving is asked for once; a tick that repeated it would leave again behind the cover.
    CancelInvoke("TimerTick");
    ButtonSound();
    LockButtons(GetObject());
    if (InLevel()) {
      ReleaseLevel();
      if (state::SceneController* scenes = state::SceneController::Find()) scenes->DecorTransitionS(false, false);
    } else {
      GetWorld().Destroy(GetObject());
      state::EnableDisableBTNS(GetWorld(), true);
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", std::max(0, minutes), std::max(0, seconds));
  if (engine::Label* label = HeartTimeText.get()) label->SetText(text);
}

void NoHeart::RegisterOperations(engine::OperationTableOf<NoHeart>& ops) { ops.Add("TimerTick", &NoHeart::TimerTick); }

}  // namespace play
