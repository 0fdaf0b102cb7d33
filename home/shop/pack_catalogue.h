#pragma once
// The pack catalogue and what each pack grants. Entries 0-5 and 12-16 are
// bundles (coins, gems, six boosters and seconds of unlimited hearts),
// 6-11 coin packs. A bundle reads its gems, boosters and hours from slot k
// of the three 11-entry tables: k is the entry for 0-5, the entry minus 6
// for 12-16.
#include <array>
#include <optional>

#include "engine/wall_clock.h"

namespace state {
class GameMode;
}

namespace home {

inline constexpr int kPackCount = 17;
inline constexpr int kBundleSlots = 11;

inline constexpr std::array<int, kPackCount> kPackCoin{500, 500, 1100, 2400, 5200, 7000, 100, 500, 1000,
                                                       2500, 5000, 10000, 500, 500, 5200, 7000, 2400};
inline constexpr std::array<int, kBundleSlots> kPackGem{2, 5, 10, 12, 25, 32, 0, 5, 25, 32, 12};
inline constexpr std::array<int, kBundleSlots> kPackExtraItems{3, 3, 6, 12, 24, 32, 3, 3, 24, 32, 12};
inline constexpr std::array<float, kBundleSlots> kPackHeartTime{0,     3600,  10800, 21600, 43200, 86400,
                                                                3600,  3600,  43200, 86400, 21600};

// The entry that ends the first-pack offer for good once granted.
inline constexpr int kInitPackEntry = 12;

[[nodiscard]] constexpr bool IsPackEntry(int index) { return index >= 0 && index < kPackCount; }
// The table slot of a bundle; none for a coin pack or an index off the catalogue.
[[nodiscard]] constexpr std::optional<int> BundleSlot(int index) {
  if (index >= 0 && index <= 5) return index;
  if (index >= 12 && index < kPackCount) return index - 6;
  return std::nullopt;
}

// Starts unlimited hearts for `seconds` from `now` and fills the hearts.
// Time still running is never cut short: the later of the two ends is kept.
void StartUnlimitedHearts(state::GameMode& mode, float seconds, const engine::DateTime& now);

// Adds catalogue entry `index` to the player state (no save). False, and
// nothing changes, for an index off the catalogue.
bool GrantPack(state::GameMode& mode, int index, const engine::DateTime& now);

}  // namespace home
