#pragma once
// Labels that show the player's wallet (GameMode.Coin). A grant can land
// while a panel with such a label is open (an offer bought over a loss
// panel): ShowCoins brings every one of them up to date at once.
#include "engine/component.h"
#include "engine/label.h"
#include "engine/world.h"

namespace state {

// Marks the label on its object as a coin count.
class CoinLabel final : public engine::ComponentOf<CoinLabel> {};

// Marks `label` as a coin count and returns it.
engine::Label& AsCoinLabel(engine::Label& label);
// Every coin count on an active object shows GameMode.Coin.
void ShowCoins(engine::World& world);

}  // namespace state
