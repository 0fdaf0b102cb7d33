#pragma once
// The level header's screen, authored in code.
#include "engine/label.h"
#include "engine/object.h"
#include "engine/world.h"
#include "play/header_ui_triple.h"

namespace play {

// Builds "HeaderPanelTriple" under the level canvas: the level label, the
// timer on "TimerBackGround" with its clock and pulse, the added-time text,
// the progress label and bar and three shines. The gold and cube counters
// and the cube counter's panel are the combo meter's, given by the caller.
HeaderUITriple& CreateHeader(engine::World& world, engine::Object& canvas, engine::Label* gold, engine::Label* cube,
                             engine::Object* cubePanel, engine::Template clock);

}  // namespace play
