/*
 * Marks labels with a component so that one call can find them in the world and rewrite them with
 * the current Coin value.
 */
#include "state/coin_label.h"

#include <string>

#include "engine/object.h"
#include "state/game_mode.h"

namespace state {

engine::Label& AsCoinLabel(engine::Label& label) {
  // Marking a label twice adds no second marker.
  if (!label.GetObject().GetComponent<CoinLabel>()) label.GetObject().AddComponent<CoinLabel>();
  return label;
}

void ShowCoins(engine::World& world) {
  const GameMode* mode = GameMode::Instance.get();
  if (!mode) return;
  for (CoinLabel* marker : world.FindAll<CoinLabel>())
    if (auto* label = marker->GetObject().GetComponent<engine::Label>()) label->SetText(std::to_string(mode->Coin));
}

}  // namespace state
