#pragma once
// The two loss panels of a level, as templates for GameMode.LosingPanel
// (time-out) and GameMode.GameOverPanel (board full, its root tagged
// "GameOverPanel"). Each root is a full-screen backdrop whose child 0 is the
// menu, hidden until the panel opens and then played in by its default clip.
// The time-out panel's gold label sits at child path 0, 7, 1, 0.
// For now each menu offers only the way home.
#include "engine/world.h"

namespace state {

[[nodiscard]] engine::Template MakeLosingPanel();
[[nodiscard]] engine::Template MakeGameOverPanel();

// Lets go of a level's pause, touch and booster-button locks.
void ReleaseLevel();
// The loss panels' way home: the button sound, the level released, home behind the cover.
void LeaveLevelToHome();

}  // namespace state
