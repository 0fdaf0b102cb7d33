/*
 * Plain arithmetic on values passed in, with no scene or player state, so the same input gives the
 * same result. The star functions build on StarTarget's clamped lookup, the count functions serve
 * the bar's label, and the box counters turn a total and the number of claimed boxes into a label
 * and a ready count.
 */
#include "home/rewards/home_rules.h"

#include <algorithm>
#include <cmath>

namespace home {

const std::array<int, 98> kUpgradescost{
    1,  1,  2,  2,  3,  3,  3,  2,  4,  2,  3,  2,  3,  3,  5,  4,  3,  4,  2,  3,  3,  4,  4,  5,  5,
    4,  6,  3,  5,  5,  4,  6,  5,  4,  5,  3,  3,  5,  6,  3,  5,  5,  7,  8,  4,  7,  4,  6,  5,  3,
    5,  6,  4,  6,  3,  7,  6,  9,  4,  5,  7,  7,  9,  6,  7,  5,  6,  4,  7,  6,  8,  7,  7,  4,  3,
    5,  6,  7,  4,  6,  18, 19, 17, 19, 17, 17, 26, 27, 27, 29, 35, 39, 35, 37, 36, 38, 42, 48};

int StarTarget(int index) {
  // A negative index reads the first target, 250; index 12 and above read the last, 200000.
  return kProgressNum[size_t(std::clamp(index, 0, int(kProgressNum.size()) - 1))];
}

bool AllProgressBoxesOpened(int index) { return index >= int(kProgressNum.size()); }

bool ProgressBoxDue(int gold, int index) { return !AllProgressBoxesOpened(index) && gold >= StarTarget(index); }

int HeartsAfterQuit(int hearts, bool unlimited) {
  if (unlimited) return hearts;
  return std::max(0, hearts - 1);
}

int AffordableCount(const std::vector<int>& nextPrices, int gems) {
  // Each price is compared with the full gems, not with what earlier purchases would leave: 4 gems
  // against 3, 4 and 5 give 2.
  return int(std::count_if(nextPrices.begin(), nextPrices.end(), [gems](int price) { return price <= gems; }));
}

int OfferedRows(int itemsInRoom, int bought, int batchRows) {
  const int left = std::max(0, itemsInRoom - bought);
  // With 10 items, 8 bought leave 2 rows, while 7 bought leave 3 and give batchRows.
  return left >= 3 ? batchRows : left;
}

int CountStep(int from, int to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // From 0 to 5 at t = 0.5 the value is 2.5, shown as 2.
  return int(std::nearbyint(double(from) + double(to - from) * double(t)));  // default rounding: halves to even
}

int CountBeforeSlash(const std::string& text) {
  // Without a slash, find gives npos and the whole text is kept. stoi throws on empty or oversized
  // numbers, which the catch turns into 0.
  const std::string head = text.substr(0, text.find('/'));
  try {
    return std::stoi(head);
  } catch (...) {
    return 0;
  }
}

BoxCounter MistryBoxCount(int level, int claimed) {
  BoxCounter out;
  // The remainder keeps the dividend's sign: level 0 gives 0/5.
  out.progress = std::to_string((level - 1) % 5 + 1) + "/5";
  out.ready = level / 5 - claimed;
  // Level 5 with its box claimed restarts at "0/5"; unclaimed, it stays "5/5" with one ready.
  if (out.ready == 0 && out.progress == "5/5") out.progress = "0/5";
  return out;
}

BoxCounter CubeBoxCount(int cubes, int claimed) {
  const int last = int(kNeddedCubes.size()) - 1;
  BoxCounter out;
  if (claimed > last) {
    out.progress = "0/" + std::to_string(kNeddedCubes[size_t(last)]);
    out.ready = 0;
    return out;
  }
  int i = claimed;
  // Sums prices from the first unclaimed box on. 30 cubes with none claimed pass 9 and 23 and stop
  // at 43: the label is 30 - 43 + 20 = "7/20", with 2 ready.
  int sum = kNeddedCubes[size_t(i)];
  while (cubes > sum && i < last) sum += kNeddedCubes[size_t(++i)];
  if (cubes >= sum && (cubes > sum || i == last)) {
    // Enough for every box that is left: all of them are ready.
    out.progress = std::to_string(kNeddedCubes[size_t(last)]) + "/" + std::to_string(kNeddedCubes[size_t(last)]);
    out.ready = last + 1 - claimed;
    return out;
  }
  const int price = kNeddedCubes[size_t(i)];
  out.progress = std::to_string(cubes - sum + price) + "/" + std::to_string(price);
  out.ready = i - claimed;
  // An exact sum pays for box i too, so the label moves on: 23 cubes give "0/20" and 2 ready.
  // Index i + 1 exists, because i == last has returned above.
  if (cubes == sum) {
    out.progress = "0/" + std::to_string(kNeddedCubes[size_t(i + 1)]);
    out.ready = i + 1 - claimed;
  }
  return out;
}

}  // namespace home
