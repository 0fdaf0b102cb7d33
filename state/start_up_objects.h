#pragma once
// The start-up scene's player-state, heart, reminder and analytics objects,
// with their scene data. Call from the start-up scene's builder.
#include "engine/object.h"
#include "engine/world.h"

namespace state {

// Creates "GameMode", "HeartController", "NotificationAndroidIOS" and
// "GAInit" under `parent` (roots when null).
void CreateStartUpObjects(engine::World& world, engine::Object* parent = nullptr);

}  // namespace state
