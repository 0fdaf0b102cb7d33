#include "home/shop/pack_catalogue.h"

#include <algorithm>

#include "state/game_mode.h"
#include "state/heart_regen.h"

namespace home {

void StartUnlimitedHearts(state::GameMode& mode, float seconds, const engine::DateTime& now) {
  float left = 0;
  if (mode.isInfinteHeart && mode.InfiniteHeartTime)
    left = mode.InfinteHeartDuration - float(now.SecondsSince(*mode.InfiniteHeartTime));
  mode.isInfinteHeart = true;
  mode.InfinteHeartDuration = std::max(seconds, left);
  mode.InfiniteHeartTime = now;
  mode.HeartCount = state::kMaxHearts;
}

bool GrantPack(state::GameMode& mode, int index, const engine::DateTime& now) {
  if (!IsPackEntry(index)) return false;
  mode.Coin += kPackCoin[size_t(index)];
  const std::optional<int> slot = BundleSlot(index);
  if (!slot) return true;
  const size_t k = size_t(*slot);
  mode.Gem += kPackGem[k];
  for (int* booster : {&mode.Magnet, &mode.MagicWood, &mode.Shuffle, &mode.Freeze, &mode.ExtraMagnetC,
                       &mode.ExtraTimeC})
    *booster += kPackExtraItems[k];
  StartUnlimitedHearts(mode, kPackHeartTime[k], now);
  if (index == kInitPackEntry) mode.isInitPackShown = true;
  return true;
}

}  // namespace home
