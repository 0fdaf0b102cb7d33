#pragma once
// Where each room item stands and how it is drawn, room by room, and the
// bare room (walls, floor, window) that is there before anything is bought.
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "home/rooms/room_art.h"

namespace home {

struct Placement {
  const char* name;
  art::Furniture kind;
  engine::Vec2 at;    // centre in the room (canvas units, the room centred on the canvas)
  engine::Vec2 size;
  int layer;          // draw order: walls 0, floors 1 ... ceiling 8
  art::Glyphs glyphs{};
};

struct RoomLayout {
  const char* prefix;     // item names start with it
  const char* DecorName;  // the room's name
  engine::Color bareWall, bareFloor;
  bool window;            // a bare window in the shell
  engine::Vec2 windowAt, windowSize;
  std::vector<Placement> items;  // every item but "OldTheme"
};

// The six rooms in unlock order.
[[nodiscard]] const std::vector<RoomLayout>& RoomLayouts();
// The pieces of the old look that the first room's cleaning takes away.
[[nodiscard]] const std::vector<Placement>& OldThemePieces();
// The placement of item `name`, or null.
[[nodiscard]] const Placement* FindPlacement(std::string_view name);

inline constexpr engine::Vec2 kWallAt{0, 355}, kWallSize{1080, 1210};
inline constexpr engine::Vec2 kFloorAt{0, -605}, kFloorSize{1080, 710};

}  // namespace home
