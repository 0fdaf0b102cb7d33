/*
 * Checks the item id scheme: a cube item's id is its kind followed by the digits 666, so kind 5
 * becomes 5666 and kind 0 becomes plain 666. The id 444 marks an empty slot and is its own kind.
 */
#include "board/item_id.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(ItemId, KindAndCubeOfAnId) {
  struct Case { int id; int kind; bool cube; };
  const Case cases[] = {
      {0, 0, false},       {5, 5, false},      {83, 83, false},
      {5666, 5, true},     {666, 0, true},     {83666, 83, true},
      {444, 444, false},   {1665, 1665, false},  // only the 666 suffix marks a cube
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(KindOf(c.id), c.kind);
    EXPECT_EQ(HasCube(c.id), c.cube);
  }
  EXPECT_EQ(CubeItemOf(7), 7666);
  EXPECT_EQ(CubeItemOf(0), 666);
}

TEST(ItemId, ItemsMatchByKind) {
  struct Case { int a; int b; bool same; };
  // Two empties match each other, so code that looks for three alike has to rule out 444
  // separately.
  const Case cases[] = {
      {5, 5666, true}, {5666, 5666, true}, {5, 6, false}, {5666, 6666, false},
      {444, 444, true}, {444, 5, false}, {0, 666, true}, {0, 444, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(SameKind(c.a, c.b), c.same);
    EXPECT_EQ(SameKind(c.b, c.a), c.same);
  }
}

}  // namespace
}  // namespace board
