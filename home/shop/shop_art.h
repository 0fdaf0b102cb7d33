#pragma once
// Generated pictures of the shop and social screens: the wheel disk and its
// pointer, the gift box of the packs, the avatars and the popup backdrop.
// Asked for on first use, painted on a worker thread and kept for the run.
#include <string_view>

#include "engine/sprite.h"

namespace home {

inline constexpr int kAvatarCount = 8;

// Names: "wheel_disk", "wheel_pointer", "gift_box", "backdrop", "avatar_<0..7>".
// An unknown name gives an empty sprite.
[[nodiscard]] engine::Sprite ShopArt(std::string_view name);
// The avatar pictures in index order.
[[nodiscard]] std::vector<engine::Sprite> AvatarPictures();

}  // namespace home
