/*
 * Checks HintKind, which picks the kind to hint from the front three slots of open shelves and the
 * one item each basket shows. A kind needs three visible items to qualify, and the order of the
 * shelves settles a tie.
 */
#include "board/idle_hint.h"

#include <gtest/gtest.h>

#include "board/item_id.h"

namespace board {
namespace {

constexpr int E = ShelfPosInScreen::EmptyKey;

TEST(IdleHint, MostFrequentVisibleKind) {
  ShelfItems a({1, 2, 2, 9, 9, 9});   // the back row is not visible to drag
  ShelfItems b({2666, 1, E});
  ShelfItems c({1, 3, 3});
  ShelfItems locked({3, 3, 3});
  BasketQueue basket3({3, 1});
  BasketQueue basket1({1});
  BasketQueue emptyBasket;

  struct Case {
    const char* name;
    std::vector<BoardShelf> shelves;
    std::vector<const BasketQueue*> baskets;
    std::optional<int> kind;
  };
  // With a and b, kind 2 counts 2 + 1 because 2666 is folded into it, while kind 1 reaches only
  // two. Adding c brings kind 1 to three as well, and it wins because slot 0 of a was counted
  // first.
  const Case cases[] = {
      {"two of each blink nothing", {{&a, true}, {&c, true}}, {}, std::nullopt},
      {"a cube item counts as its kind", {{&a, true}, {&b, true}}, {}, 2},
      {"tie goes to the kind counted first", {{&a, true}, {&b, true}, {&c, true}}, {}, 1},
      {"locked shelves do not count", {{&c, true}, {&locked, false}}, {}, std::nullopt},
      {"basket items count", {{&c, true}}, {&basket3}, 3},
      {"only a basket's shown item", {{&c, true}}, {&basket1, &emptyBasket}, std::nullopt},
      {"nothing on the board", {}, {&emptyBasket}, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(HintKind(t.shelves, t.baskets), t.kind);
  }
}

}  // namespace
}  // namespace board
