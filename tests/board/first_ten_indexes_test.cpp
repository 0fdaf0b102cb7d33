/*
 * Checks the nine item layouts that FirstTenIndexes builds against hand-written totals and against
 * the catalogue row for the same level. The layout for level 1 sits at index 0, while the
 * catalogue is indexed by the level itself, so the two lookups differ by one. The other tests pin
 * a few exact lists and show that a caller may change its result without affecting the next call.
 */
#include "board/first_ten_indexes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace board {
namespace {

TEST(FirstTenIndexes, EachLayoutMatchesItsCatalogueRow) {
  struct Case {
    int level, kinds, items, empties;
    std::vector<int> lengths;  // one entry: every list has that length
  };
  // In each row items is three times kinds, and items plus empties equals the sum of the list
  // lengths. Level 4 has six lists of 6 and nine of 9, so 36 + 81 = 117 = 90 + 27.
  const Case cases[] = {
      {1, 21, 63, 18, {9}},
      {2, 25, 75, 33, {9}},
      {3, 29, 87, 21, {9}},
      {4, 30, 90, 27, {6, 6, 9, 6, 6, 9, 9, 9, 9, 6, 9, 9, 6, 9, 9}},
      {5, 35, 105, 30, {9}},
      {6, 32, 96, 12, {6}},
      {7, 34, 102, 15, {9}},
      {8, 36, 108, 36, {9}},
      {9, 28, 84, 33, {18, 15, 12, 15, 15, 15, 15, 12}},
  };
  const auto layouts = FirstTenIndexes();
  ASSERT_EQ(layouts.size(), 9u);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const auto& lists = layouts[c.level - 1];
    const ShelfPosInScreen::Vector4Int row = ShelfPosInScreen::LevelInfo()[c.level];
    ASSERT_EQ(static_cast<int>(lists.size()), row.ShelfCount);
    EXPECT_EQ(c.kinds, row.UniItem);
    std::map<int, int> tally;
    int items = 0, empties = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
      const size_t want = c.lengths.size() == 1 ? c.lengths[0] : c.lengths[i];
      EXPECT_EQ(lists[i].size(), want) << "shelf " << i;
      for (int id : lists[i]) {
        EXPECT_FALSE(IsCube(id));
        if (IsEmpty(id)) {
          ++empties;
        } else {
          ++items;
          ++tally[id];
        }
      }
    }
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(empties, c.empties);
    EXPECT_EQ(static_cast<int>(tally.size()), c.kinds);
    // The total alone would miss an uneven split: counts of 2 and 4 also add up to 6, but leave
    // kinds that cannot be cleared in threes.
    for (const auto& [kind, count] : tally) EXPECT_EQ(count, 3) << "kind " << kind;
  }
}

TEST(FirstTenIndexes, TellingLists) {
  const auto layouts = FirstTenIndexes();
  EXPECT_EQ(layouts[0][0], (ItemList{0, 1, 1, 2, 2, 3, 444, 4, 5}));
  EXPECT_EQ(layouts[8][0].size(), 18u);
  EXPECT_EQ(layouts[8][0].back(), 444);
  EXPECT_EQ(layouts[8][7], (ItemList{38, 38, 444, 444, 56, 56, 40, 40, 444, 444, 44, 44}));
}

TEST(FirstTenIndexes, EveryCallBuildsFreshLists) {
  auto first = FirstTenIndexes();
  first[0][0].clear();
  EXPECT_EQ(FirstTenIndexes()[0][0].size(), 9u);
}

}  // namespace
}  // namespace board
