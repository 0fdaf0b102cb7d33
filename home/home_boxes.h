#pragma once
// The reward boxes of the home scene, authored in code: the right button
// column (mystery and cube box buttons with their counters) and the four
// reward box panels.
#include "engine/object.h"
#include "engine/world.h"

namespace home {

class DecorPanel;
class DecorProgressBar;

// The mystery and cube box buttons on the right edge group.
void BuildRightColumn(engine::World& w, engine::Object& right, DecorPanel& home);
// The mystery, cube, progress and invitation box panels, hidden until shown.
void BuildRewardBoxes(engine::World& w, engine::Object& canvas, DecorPanel& home, DecorProgressBar& bar);

}  // namespace home
