#pragma once
// The level scene's templates, authored in code: the shelf (six slots, the
// lock overlay with its chains, pins and glass), the basket, the flying coin,
// cube, gem and clock, and the clear and unlock bursts.
#include "board/shelf.h"
#include "engine/world.h"

namespace board {

struct LevelTemplates {
  engine::Template Shelf, Basket;
  engine::Template Coin, Cube, Gem, Clock;
  engine::Template ClearBurst, AshBurst, GlassBurst, ChainBurst, ComboBurst, CoinBurst;
};

// The templates, made once and shared. The home takes its coin from them,
// so they make no item picture.
[[nodiscard]] const LevelTemplates& GetLevelTemplates();
// The item pictures by kind, made together the first time a level asks
// (the first shelf) and shared.
[[nodiscard]] const SpriteList& ItemSprites();

// Gives `object` a clip player whose default clip pops its scale to `peak` and back.
void AddPopClip(engine::Object& object, float peak);

// The lock counter's start value on the shelf template.
inline constexpr int kLockCounterStart = 4;

}  // namespace board
