#pragma once
// Lists of pixel boxes that say where a picture changed: few boxes, each
// tight, so that redrawing or reloading them costs about what changed.
#include <vector>

#include "engine/math.h"

namespace engine {

// Joins boxes where one box costs less than two: they overlap, or lie so
// close that the pixels their join adds are fewer than `waste`. Drops empty
// boxes. At most `most` boxes remain (joined more freely past that).
void MergeBoxes(std::vector<PixelBox>& boxes, int waste = 2048, size_t most = 48);

// Pixels covered by the boxes, counting overlaps once per box.
[[nodiscard]] int TotalArea(const std::vector<PixelBox>& boxes);

}  // namespace engine
