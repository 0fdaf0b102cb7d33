#include "home/room_list.h"

namespace home {

// Plain rooms until the rooms are authored: a named root and nothing in it.
std::vector<DecorLevel> MakeDecorSurface() {
  std::vector<DecorLevel> rooms;
  for (const char* name : {"L", "K", "B", "KR", "R", "S"}) {
    DecorLevel room;
    room.DecorPref = engine::Template{std::string("Room_") + name, [](engine::Object&) {}};
    room.DecorName = name;
    rooms.push_back(std::move(room));
  }
  return rooms;
}

}  // namespace home
