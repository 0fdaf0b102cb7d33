/*
 * Checks the steps that decide whether a board is lost: counting free front slots on open shelves,
 * seeing whether a shelf is still busy, and choosing what to show. The level, the shuffles owned
 * and unlimited hearts steer that choice. The flag in the decision says whether a heart is taken.
 */
#include "board/out_of_moves.h"

#include <gtest/gtest.h>

#include "board/item_id.h"

namespace board {
namespace {

constexpr int E = ShelfPosInScreen::EmptyKey;

TEST(OutOfMoves, CountsFreeFrontSlotsOfOpenShelvesOnly) {
  // Three empty back slots still count as 0 free, because only the first three entries matter.
  ShelfItems full({1, 2, 3, E, E, E});
  ShelfItems oneFree({1, E, 3});
  ShelfItems shortList({1, 2});  // a missing entry counts as empty
  ShelfItems emptyLocked({E, E, E});
  // A triple about to clear fills its slots like other items, so the count alone cannot tell it
  // from a stuck row. That is why busy shelves are checked separately.
  ShelfItems tripleClearing({5, 5, 5});

  struct Case { const char* name; std::vector<BoardShelf> board; int free; };
  const Case cases[] = {
      {"full open shelves", {{&full, true}, {&tripleClearing, true}}, 0},
      {"one empty slot", {{&full, true}, {&oneFree, true}}, 1},
      {"missing entries", {{&shortList, true}, {&oneFree, true}}, 2},
      {"a locked or paid shelf does not count", {{&full, true}, {&emptyLocked, false}}, 0},
      {"no shelves", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountFreeFrontSlots(c.board), c.free);
  }
}

TEST(OutOfMoves, WaitsForEveryShelfWhateverItsTag) {
  ShelfItems idle({1, 2, 3});
  ShelfItems busyLocked({4, 4, 4});
  std::vector<BoardShelf> board{{&idle, true}, {&busyLocked, false}};
  EXPECT_FALSE(AnyShelfBusy(board));
  busyLocked.SetBusy(true);
  EXPECT_TRUE(AnyShelfBusy(board));
}

TEST(OutOfMoves, FullBoardDecisionByLevel) {
  using A = OutOfMovesAction;
  struct Case { int free; int level; int shuffles; bool infinite; OutOfMovesDecision expected; };
  // One free slot is enough to do nothing. On a full board the early levels lose, and from level 4
  // on a remaining shuffle is offered before the board-full ending. Unlimited hearts change only
  // the flag.
  const Case cases[] = {
      {1, 2, 0, false, {A::None, false}},
      {3, 9, 0, false, {A::None, false}},
      {0, 0, 0, false, {A::LossPanel, true}},
      {0, 2, 5, false, {A::LossPanel, true}},  // shuffles are not offered this early
      {0, 3, 0, true, {A::LossPanel, false}},  // unlimited hearts keep the heart
      {0, 4, 2, false, {A::ShuffleOffer, false}},
      {0, 5, 0, false, {A::NoEmptyGameOver, false}},
      {0, 170, 1, true, {A::ShuffleOffer, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "free " << c.free << " level " << c.level << " shuffles " << c.shuffles);
    EXPECT_EQ(DecideOutOfMoves(c.free, c.level, c.shuffles, c.infinite), c.expected);
  }
}

}  // namespace
}  // namespace board
