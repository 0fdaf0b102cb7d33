#pragma once
// Pictures made from the room items' own parts: the looks of an item as
// they stand in the room, the upgrade panel's icons, the look chooser's
// icon catalogue, the markers' pictures and the room cards.
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "home/rooms/room_art.h"
#include "home/rooms/room_layouts.h"

namespace home {

// The parts of look `look` of item `name` in its own space (empty for an
// unknown name). Single-look items have only look 0.
[[nodiscard]] std::vector<art::Part> ItemLookParts(const Placement& item, int look);

// Icons by ItemInfo::Index (0 to 60).
[[nodiscard]] const std::vector<engine::Sprite>& UpgradeIcons();
// The look chooser's icon catalogue (0 to 246).
[[nodiscard]] const std::vector<engine::Sprite>& HallIcons();
// Marker icons (0 to 42) and their four backgrounds.
[[nodiscard]] const std::vector<engine::Sprite>& MarkerIcons();
[[nodiscard]] const std::vector<engine::Sprite>& MarkerBackgrounds();
// The room fully furnished in its first looks, for its card; painted on a
// worker thread (see engine/later_bitmap.h).
[[nodiscard]] engine::Sprite RoomPicture(const RoomLayout& room);

}  // namespace home
