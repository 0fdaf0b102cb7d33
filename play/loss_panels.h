#pragma once
// The level's loss panels and the no-heart panel, as templates. Each root is
// a panel backdrop (see level_panels.h) carrying GameOver.
// - time-out panel (GameMode.LosingPanel): continue for 120 coins, the
//   game-over offer, give up; the gold label at child path 0, 7, 1, 0.
// - board-full panel (GameMode.GameOverPanel, root tagged "GameOverPanel"):
//   continue for 80 coins with a free shuffle, the offer, give up.
// - final game-over panel, which is also the retry panel with the timed
//   extras: retry, home, shop.
// - no-heart panel: the countdown to the next heart, a heart for 100 coins, home.
// - the game-over offer: a stand-in until the shop's offer exists; closing
//   it costs a heart and goes home or to the final game-over panel.
#include "engine/world.h"

namespace play {

[[nodiscard]] engine::Template MakeLosingPanel();
[[nodiscard]] engine::Template MakeGameOverPanel();
[[nodiscard]] engine::Template MakeRetryPanel();
[[nodiscard]] engine::Template MakeNoHeartPanel();
[[nodiscard]] engine::Template MakeGameOverOffer();

}  // namespace play
