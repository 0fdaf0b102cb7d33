#pragma once
// Generated pictures of the home screen: footer icons, the room and box
// buttons, the reward chest closed and open, a soft glow and the unlimited
// hearts mark. Asked for on first use, painted on a worker thread and kept
// for the run.
#include <string_view>

#include "engine/sprite.h"

namespace home {

// Names: "house", "bag", "grid", "frame", "trophy", "sofa", "chest_closed",
// "chest_open", "glow", "infinite", "room_wall". An unknown name is a bug
// and gives an empty sprite.
[[nodiscard]] engine::Sprite HomeArt(std::string_view name);

}  // namespace home
