/*
 * Holds the combo's arithmetic apart from the scene: plain functions turn counts into praise,
 * labels and rewards, while ComboDrain keeps the state of one drain and is advanced by Tick until
 * it runs out or pauses.
 */
#include "board/combo_rules.h"

#include <algorithm>
#include <cassert>

#include "board/item_id.h"

namespace board {
namespace {

constexpr std::array<Praise, 10> kPraises{{
    {"ایول!", "sound_combo1"},
    {"دمت گرم!", "sound_combo2"},
    {"ترکوندی!", "sound_combo3"},
    {"عالی!", "sound_combo4"},
    {"گل کاشتی!", "sound_combo5"},
    {"باورنکردنی!", "sound_combo6"},
    {"حرفهای!", "sound_combo7"},
    {"بینظیر!", "sound_combo8"},
    {"محشرررر!", "sound_combo9"},
    {"افسانهای!", "sound_combo10"},
}};

}  // namespace

Praise PraiseFor(int count) {
  assert(count >= 1 && "PraiseFor: a combo step has a count of 1 or more");
  // Step 1 takes entry 0, and step 12 is held at entry 9, the last.
  return kPraises[size_t(std::clamp(count, 1, int(kPraises.size())) - 1)];
}

std::string ComboCountText(int count) { return count > 0 ? "X" + std::to_string(count) : std::string(); }

int NextComboCount(int current, int count) { return count <= 0 ? 0 : current + 1; }

int CoinArrivalGold(bool isFirst, int countAtArrival) {
  return !isFirst && countAtArrival >= 2 ? 2 : 1;
}

ClearRewards PlanClearRewards(const std::array<int, 3>& cleared, bool extraStar, int comboCountBefore) {
  ClearRewards r;
  r.cubeFlights = int(std::count_if(cleared.begin(), cleared.end(), IsCube));
  const int coins = extraStar ? 2 : 1;
  r.countedCoins = coins;
  // The step passes Count + 1, which is always above 0, so the count rises by one.
  r.showCoins = NextComboCount(comboCountBefore, comboCountBefore + 1) >= 2 ? coins : 0;
  return r;
}

DrainState ComboDrain::Tick(float dt, bool paused) {
  if (state_ != DrainState::Running) return state_;
  // Tested before the pause, so a bar already at 0 ends the combo even when paused. The end is
  // reported one tick after the fill reaches 0.
  if (elapsed_ >= kComboDrainSeconds) {
    // The last frame set the fill to exactly from * 0.
    state_ = DrainState::RanOut;
  } else if (paused) {
    state_ = DrainState::Paused;
  } else {
    elapsed_ += dt;
    // The time is 8 s whatever the start: from 0.5, after 2 s, the fill is 0.5 * 0.75 = 0.375.
    fill_ = from_ * (1.0f - std::min(elapsed_ / kComboDrainSeconds, 1.0f));
  }
  return state_;
}

}  // namespace board
