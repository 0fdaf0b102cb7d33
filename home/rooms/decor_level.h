#pragma once
// One room of the home's room list, in unlock order.
#include <string>

#include "engine/sprite.h"
#include "engine/world.h"

namespace home {

struct DecorLevel {
  engine::Template DecorPref;  // the room's objects, with its Upgrade component
  int UpgradeCount = 0;        // bought items that complete the room
  std::string DecorName;       // on the room button and the next-room panel
  engine::Sprite Mainimg;      // on the next-room panel
};

}  // namespace home
