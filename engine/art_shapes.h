#pragma once
// Generated stand-in shapes (coins, gems, boosters, panels...), drawn with
// anti-aliased fills. Used by ArtLibrary.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bitmap.h"

namespace engine {

// Names of the shapes MakeShape draws.
[[nodiscard]] const std::vector<std::string>& ShapeNames();
// The shape of that name; an empty bitmap for a name it does not know.
[[nodiscard]] Bitmap MakeShape(std::string_view name);
// Its width and height, known without drawing it; 0 x 0 for an unknown name.
[[nodiscard]] std::pair<int, int> ShapeSize(std::string_view name);
// A plain shape of a colour picked from `index`, for item kinds when the
// emoji font is missing: still told apart by colour and outline.
[[nodiscard]] Bitmap MakeFallbackItem(int index, int size);

}  // namespace engine
