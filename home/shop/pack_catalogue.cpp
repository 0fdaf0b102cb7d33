/*
 * Applies a bought pack to the player state: coins for every entry, then, for a bundle, gems,
 * boosters and a spell of unlimited hearts. Saving is left to the caller.
 */
#include "home/shop/pack_catalogue.h"

#include <algorithm>

#include "state/game_mode.h"
#include "state/heart_regen.h"
#include "state/player_limits.h"

namespace home {

void StartUnlimitedHearts(state::GameMode& mode, float seconds, const engine::DateTime& now) {
  float left = 0;
  engine::DateTime since = mode.InfiniteHeartTime.value_or(now);
  if (mode.isInfinteHeart && mode.InfiniteHeartTime)
    left = mode.InfinteHeartDuration - float(state::SecondsSinceHeld(since, now));
  mode.isInfinteHeart = true;
  // With 82800 s left, a 3600 s pack keeps 82800 counted from now; with 600 s left it gives 3600.
  mode.InfinteHeartDuration = std::max(seconds, left);
  mode.InfiniteHeartTime = now;
  mode.HeartCount = state::kMaxHearts;
}

bool GrantPack(state::GameMode& mode, int index, const engine::DateTime& now) {
  if (!IsPackEntry(index)) return false;
  state::Grant(mode.Coin, kPackCoin[size_t(index)]);
  const std::optional<int> slot = BundleSlot(index);
  if (!slot) return true;
  // Entry 14 reads slot 8: 25 gems, 24 of each booster, 43200 s.
  const size_t k = size_t(*slot);
  state::Grant(mode.Gem, kPackGem[k]);
  for (int* booster : {&mode.Magnet, &mode.MagicWood, &mode.Shuffle, &mode.Freeze, &mode.ExtraMagnetC,
                       &mode.ExtraTimeC})
    state::Grant(*booster, kPackExtraItems[k]);
  StartUnlimitedHearts(mode, kPackHeartTime[k], now);
  if (index == kInitPackEntry) mode.isInitPackShown = true;
  return true;
}

}  // namespace home
