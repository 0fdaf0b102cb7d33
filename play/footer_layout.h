#pragma once
// The booster bar's screen, authored in code.
#include "engine/object.h"
#include "engine/world.h"
#include "play/footer_ui_triple.h"

namespace play {

// Builds "FooterPanel" at the foot of the level canvas: the four booster
// buttons (children: icon, buy badge, count badge with its number, lock;
// the wand's two hints as children 4 and 5), the four first-use tutorial
// panels, the purchase panel's opener and the four booster templates.
FooterUITriple& CreateFooter(engine::World& world, engine::Object& canvas);

// Adds the level header and the booster bar to a level scene whose board
// part is built (the level scene of the game and of headless sessions).
void AddHeaderAndFooter(engine::World& world);

}  // namespace play
