#pragma once
// The home screen's rules that need no scene: star targets, the upgrade
// badge and the two box counters. Screens call these and
// tests check them directly.
#include <array>
#include <string>
#include <vector>

namespace home {

// Gold each progress box costs, by GameMode.DecorProgressIndex.
inline constexpr std::array<int, 12> kProgressNum{250, 650, 900, 1200, 2200, 4500, 6500, 7000, 8000, 10000, 15000, 200000};
// Cubes the k-th cube box costs.
inline constexpr std::array<int, 13> kNeddedCubes{9, 14, 20, 22, 26, 30, 35, 50, 80, 120, 200, 1200, 5000};
// Gem costs read by the affordable-upgrade badge (whole-game order).
extern const std::array<int, 98> kUpgradescost;

// The star target at `index`; past the last box the last target stays.
[[nodiscard]] int StarTarget(int index);
// True once every progress box has been opened: the bar stays full.
[[nodiscard]] bool AllProgressBoxesOpened(int index);
// A box is due once the gold has reached the target (and boxes remain).
[[nodiscard]] bool ProgressBoxDue(int gold, int index);

// Hearts after the penalty for a level left by quitting the app.
[[nodiscard]] int HeartsAfterQuit(int hearts, bool unlimited);

// How many of the next `offered` item prices are within `gems`.
[[nodiscard]] int AffordableCount(const std::vector<int>& nextPrices, int gems);
// Rows the upgrade panel offers: what is left of the room, but at most the
// current batch once three or more are left.
[[nodiscard]] int OfferedRows(int itemsInRoom, int bought, int batchRows);

// A count-up's shown value: rounded to the nearest, halves to even.
[[nodiscard]] int CountStep(int from, int to, float t);
// The count before the "/" of a "count/target" label; 0 when unreadable.
[[nodiscard]] int CountBeforeSlash(const std::string& text);

struct BoxCounter {
  std::string progress;  // toward the next box, "n/price"
  int ready = 0;         // boxes ready to open
};
// The mystery box column: one box for every five levels won.
[[nodiscard]] BoxCounter MistryBoxCount(int level, int claimed);
// The cube box column: cubes not yet spent over the price of the boxes not
// yet claimed. Once all thirteen are claimed nothing is ready.
[[nodiscard]] BoxCounter CubeBoxCount(int cubes, int claimed);

}  // namespace home
