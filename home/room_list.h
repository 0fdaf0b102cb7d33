#pragma once
// The room list of the home scene (scene data, authored in code).
#include <vector>

#include "home/decor_level.h"

namespace home {

// The six rooms in unlock order.
std::vector<DecorLevel> MakeDecorSurface();

}  // namespace home
