#pragma once
// The combo meter's arithmetic: the count, its label and praise, the 8 s
// drain of the fill bar, and what one clear earns.
#include <array>
#include <string>
#include <string_view>

namespace board {

inline constexpr float kComboDrainSeconds = 8.0f;
// A coin for show follows a clear in a combo after this delay.
inline constexpr float kSecondCoinDelay = 0.25f;
// The praise labels once a combo has run out.
inline constexpr std::string_view kComboIdleText = "شروع";

struct Praise {
  std::string_view text;   // shown on both praise labels
  std::string_view sound;  // the sound's name
};

// The praise of a combo step; from 10 on the last one. count is 1 or more.
[[nodiscard]] Praise PraiseFor(int count);
// "X" followed by count; empty when no combo runs (count 0 or less).
[[nodiscard]] std::string ComboCountText(int count);
// Count after UpdateCombo(count): 0 or less ends the combo, anything else
// raises the current count by exactly one whatever count says.
[[nodiscard]] int NextComboCount(int current, int count);
// Gold a counted coin adds on arrival.
[[nodiscard]] int CoinArrivalGold(bool isFirst, int countAtArrival);

// What one shelf clear sets flying, in the order the clear starts them.
struct ClearRewards {
  int cubeFlights = 0;   // one per cleared item carrying a cube
  int countedCoins = 0;  // before the combo step
  int showCoins = 0;     // after the combo step, kSecondCoinDelay later
  bool operator==(const ClearRewards&) const = default;
};
[[nodiscard]] ClearRewards PlanClearRewards(const std::array<int, 3>& cleared, bool extraStar,
                                            int comboCountBefore);

enum class DrainState { Running, RanOut, Paused };

// The drain of the fill bar from a start fill to 0 over kComboDrainSeconds.
// Tick once when the routine starts and once each frame after.
class ComboDrain {
 public:
  // shownFill: what the bar shows as the drain starts, kept on a pause at once.
  ComboDrain(float from, float shownFill) : from_(from), fill_(shownFill) {}
  // Paused: the bar keeps its fill for the resume, and the drain is over.
  // RanOut: the fill reached 0 and the combo ends.
  DrainState Tick(float dt, bool paused);
  [[nodiscard]] float Fill() const { return fill_; }
  [[nodiscard]] DrainState State() const { return state_; }

 private:
  float from_;
  float fill_;
  float elapsed_ = 0;
  DrainState state_ = DrainState::Running;
};

}  // namespace board
