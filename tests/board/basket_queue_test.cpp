/*
 * Checks a basket's queue on its own, with no scene around it. Items go in through the
 * constructor, Start sets the counter from the level's size, and each removal returns the counter
 * that is left. Queue length and counter are kept apart, because empties leave the queue without
 * lowering the counter. An id such as 4666 is shown as item 4 with the cube mark.
 */
#include "board/basket_queue.h"

#include <gtest/gtest.h>

#include "board/item_id.h"

namespace board {
namespace {

constexpr int E = ShelfPosInScreen::EmptyKey;
using List = std::vector<int>;

// With {3, E, 5666, 2} and size 4 the queue holds three items, the counter is 4, and 5 - 4 = 1 of
// five pips is hidden.
TEST(BasketQueue, StartDropsEmptiesButCountsTheLevelsSize) {
  struct Case { List arrived; int size; List queue; int hiddenOfFive; };
  const Case cases[] = {
      {{3, E, 5666, 2}, 4, {3, 5666, 2}, 1},
      {{E, E, 7}, 3, {7}, 2},
      {{E}, 2, {}, 3},
      {{1, 2, 3, 4, 5}, 5, {1, 2, 3, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arrived));
    BasketQueue basket(c.arrived);
    basket.Start(c.size);
    EXPECT_EQ(basket.AllItemsID(), c.queue);
    EXPECT_EQ(basket.Counter(), c.size);
    EXPECT_EQ(basket.HiddenPips(5), c.hiddenOfFive);
  }
  BasketQueue big({1});
  // Size 6 against five pips would give -1, so the hidden count has to stop at 0.
  big.Start(6);
  EXPECT_EQ(big.HiddenPips(5), 0);
}

TEST(BasketQueue, TakingItemsPopsTheNextAndEmptiesPipsFromTheEnd) {
  BasketQueue basket({4666, E, 2, 9});
  basket.Start(3);
  EXPECT_EQ(basket.Shown(), (ShownItem{4, true}));

  EXPECT_EQ(basket.RemoveItem(), 2);
  EXPECT_EQ(basket.Shown(), (ShownItem{2, false}));  // the plain item hides the cube mark
  EXPECT_EQ(basket.RemoveItem(), 1);
  EXPECT_EQ(basket.Shown(), (ShownItem{9, false}));
  EXPECT_EQ(basket.RemoveItem(), 0);
  EXPECT_EQ(basket.Shown(), std::nullopt);  // clear, untagged, no cube mark
  EXPECT_EQ(basket.Counter(), 0);
}

TEST(BasketQueue, CounterAboveItemsHeldStillCountsDown) {
  // Empties dropped at the start leave the counter above the queue's length.
  BasketQueue basket({E, 6});
  basket.Start(2);
  EXPECT_EQ(basket.RemoveItem(), 1);
  EXPECT_EQ(basket.Shown(), std::nullopt);
  EXPECT_EQ(basket.Counter(), 1);
}

TEST(BasketQueue, MagnetTakesTheFirstOfAKind) {
  struct Case { List queue; int kind; List after; };
  const Case cases[] = {
      {{1, 2666, 2}, 2, {1, 2}},   // the cube copy comes first
      {{2, 1, 2666}, 2, {1, 2666}},
      {{7, 8}, 7, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.queue));
    BasketQueue basket(c.queue);
    basket.Start(int(c.queue.size()));
    // No case holds empties, so counter and queue length start equal and must both drop by one.
    EXPECT_EQ(basket.MagnetRemoveItem(c.kind), int(c.queue.size()) - 1);
    EXPECT_EQ(basket.AllItemsID(), c.after);
    EXPECT_EQ(basket.Counter(), int(c.queue.size()) - 1);
  }
}

}  // namespace
}  // namespace board
