#pragma once
// The level-start panel, as a template used by both scenes. Its root is a
// full-screen backdrop; the title label sits at child path 0 / 0 / 0.
#include "engine/world.h"

namespace play {

[[nodiscard]] engine::Template MakeStartPanel();

}  // namespace play
