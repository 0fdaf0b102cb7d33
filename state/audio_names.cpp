/*
 * Converts between sound values and their names through one table indexed by the enumeration's
 * number. The names are also the keys for finding clips, so a changed string here changes which
 * clip is found.
 */
#include "state/audio_names.h"

#include <array>

namespace state {

namespace {
constexpr std::array<std::string_view, kAudioNameCount> kNames = {
    "NULL",          "match_items",         "open_chain",          "pause_touch",        "pickup_item1",
    "pickup_item2",  "pickup_item3",        "sound_chainunlock",   "sound_combo1",       "sound_combo2",
    "sound_combo3",  "sound_combo4",        "sound_combo5",        "sound_combo6",       "sound_combo7",
    "sound_combo8",  "sound_combo9",        "sound_combo10",       "sound_game_lose",    "sound_MergeFly",
    "start_level_combo", "touch_item",      "sound_putdown",       "sound_putup",        "sound_touch_item",
    "sound_game_win", "sound_starfall2",    "sound_freeze",        "sound_Refresh",      "sound_tips",
    "sound_wand",    "sound_cube",          "end_level_progress1", "end_level_progress2", "UpgradeDecor",
    "Prize",         "PrizeChest",          "PrizeChestProgress",  "DecorComplete",      "Decor1",
    "Decor2",        "TripleBG1",           "TripleBG3",           "TripleBG5",
};
// Ties the last value to the count, 43 against 44, but cannot see two strings swapped: a new sound
// must go at the same position in both lists.
static_assert(int(AudioNames::TripleBG5) == kAudioNameCount - 1, "the name table and the enumeration must match");
}  // namespace

std::string_view NameOf(AudioNames sound) {
  const int i = int(sound);
  return i >= 0 && i < kAudioNameCount ? kNames[size_t(i)] : std::string_view{};
}

// Compares whole names with case, in table order; an unknown or empty name gives NULL_.
AudioNames AudioNameFrom(std::string_view name) {
  for (int i = 0; i < kAudioNameCount; ++i)
    if (kNames[size_t(i)] == name) return AudioNames(i);
  return AudioNames::NULL_;
}

}  // namespace state
