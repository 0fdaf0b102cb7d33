#pragma once
// Every sound of the game. A sound's clip is the clip whose name is the
// value's name, so the clip list and this list meet only by name.
#include <string_view>

namespace state {

enum class AudioNames : int {
  NULL_ = 0,  // no sound ("NULL")
  match_items,
  open_chain,
  pause_touch,
  pickup_item1,
  pickup_item2,
  pickup_item3,
  sound_chainunlock,
  sound_combo1,
  sound_combo2,
  sound_combo3,
  sound_combo4,
  sound_combo5,
  sound_combo6,
  sound_combo7,
  sound_combo8,
  sound_combo9,
  sound_combo10,
  sound_game_lose,
  sound_MergeFly,
  start_level_combo,
  touch_item,
  sound_putdown,
  sound_putup,
  sound_touch_item,
  sound_game_win,
  sound_starfall2,
  sound_freeze,
  sound_Refresh,
  sound_tips,
  sound_wand,
  sound_cube,
  end_level_progress1,
  end_level_progress2,
  UpgradeDecor,
  Prize,
  PrizeChest,
  PrizeChestProgress,
  DecorComplete,
  Decor1,
  Decor2,
  TripleBG1,
  TripleBG3,
  TripleBG5,
};

inline constexpr int kAudioNameCount = 44;

// The value's name, "NULL" for no sound; "" for a value outside the list.
[[nodiscard]] std::string_view NameOf(AudioNames sound);
// The value named `name` exactly; NULL_ for an unknown name.
[[nodiscard]] AudioNames AudioNameFrom(std::string_view name);

}  // namespace state
