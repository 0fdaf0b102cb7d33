#pragma once
// The dominant colour of a picture, for tinting the ash burst of a clear.
#include "engine/bitmap.h"
#include "engine/math.h"

namespace board {

// Samples about sampleCount evenly spaced pixels (row 0 first), skips
// see-through, grey and dark ones, buckets the rest by quantised colour and
// returns the average of the fullest bucket (the first made on ties) with
// saturation x1.5 and value x1.2, alpha 1. White when no pixel counts.
[[nodiscard]] engine::Color GetAverageColor(const engine::Bitmap& sprite, int sampleCount,
                                            int quantizationLevel);

}  // namespace board
