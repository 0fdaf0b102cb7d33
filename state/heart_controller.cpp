/*
 * Connects the player state to the regeneration rules: four fields are copied into a HeartState,
 * UpdateHearts works on the copy, and the result is written back and saved only if it reports a
 * change.
 */
#include "state/heart_controller.h"

#include "engine/bug.h"
#include "engine/wall_clock.h"
#include "state/game_mode.h"

namespace state {

engine::Handle<HeartController> HeartController::Instance;

void HeartController::OnCreate() {
  if (!Instance) Instance = Self();
  // Screens ask it all game long: the start-up cover must not hide it with the splash.
  GetWorld().SurviveSceneLoads(GetObject());
}

// The state:: prefix is needed because this method's own name hides the free function.
int HeartController::HeartsToRestore(int totalSeconds, int startIndex) const {
  return state::HeartsToRestore(totalSeconds, startIndex, HeartsTime);
}

int HeartController::UpdateHeartTimerUI(bool isFromOut) {
  GameMode* game = GameMode::Instance.get();
  if (!ENGINE_CHECK(game, "HeartController needs the player state: create GameMode before asking for hearts"))
    return 0;
  HeartState s{game->HeartCount, game->HeartTime, game->LastHeartNeed, game->isLastHeartNeed};
  HeartUpdate u = UpdateHearts(s, engine::WallClock::Now(), isFromOut, HeartsTime, maxHearts);
  // Full hearts also report a change, since their clock restarts, so such asks save too.
  if (u.changed) {
    game->HeartCount = s.HeartCount;
    game->HeartTime = s.HeartTime;
    game->LastHeartNeed = s.LastHeartNeed;
    game->isLastHeartNeed = s.isLastHeartNeed;
    game->Saving();
  }
  return u.seconds;
}

}  // namespace state
