#pragma once
// The room list of the home scene (scene data, authored in code) and the
// room templates: each room's bare shell, its items with their looks and
// marker points, and its Upgrade component.
#include <string>
#include <vector>

#include "home/rooms/decor_level.h"

namespace home {

// The six rooms in unlock order; UpgradeCount is the count of the room's items.
std::vector<DecorLevel> MakeDecorSurface();
// One shared copy of the list, made on first use.
[[nodiscard]] const std::vector<DecorLevel>& RoomList();
// The name of room `index`, "" outside the list.
[[nodiscard]] std::string RoomName(int index);

}  // namespace home
