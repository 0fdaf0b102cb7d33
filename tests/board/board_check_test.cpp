/*
 * Proves that the board checker notices damage: a sound generated board is broken in one way, and
 * the checker must then name that kind of problem. Later board tests rely on CheckBoard, so a rule
 * it fails to report would go unseen there too. MeasureBoard is tested apart, on small plans
 * written by hand.
 */
#include "board/board_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/board_generator.h"
#include "engine/random.h"

namespace board {
namespace {

// The fixed seed makes each level's board the same on every run. A level that builds nothing
// throws at value().
BoardPlan Generated(int level) {
  engine::Random::Seed(21);
  return BoardGenerator({1080, 1920}).Build(level).value();
}

// The first plain item on the shelves.
int& FirstItem(BoardPlan& plan) {
  // Returns a reference into the plan so that a case can overwrite the item in place. The static
  // fallback keeps the reference valid when no plain item is found.
  for (ShelfPlan& shelf : plan.Shelves)
    for (int& id : shelf.Items)
      if (!IsEmpty(id) && !IsCube(id)) return id;
  static int none = 0;
  ADD_FAILURE() << "no plain item";
  return none;
}

TEST(CheckBoard, ReportsEachBrokenInvariant) {
  struct Case {
    const char* what;
    int level;
    std::function<void(BoardPlan&)> breakIt;
    const char* expect;
  };
  const Case cases[] = {
      {"a lost item", 40, [](BoardPlan& p) { FirstItem(p) = 444; }, "occurs 2 times"},
      {"an item turned into another kind", 40, [](BoardPlan& p) { FirstItem(p) = 83; }, "occurs"},
      {"a kind off the drawn range", 12, [](BoardPlan& p) {
         // The kind is copied by value first, because the loop overwrites the very item it was
         // read from.
         int kind = FirstItem(p);
         for (ShelfPlan& s : p.Shelves)
           for (int& id : s.Items)
             if (ItemKind(id) == kind) id = 200;
       }, "out of range"},
      {"an extra cube", 40, [](BoardPlan& p) { int& id = FirstItem(p); id = CubeItem(id); }, "cube"},
      {"a missing shelf", 40, [](BoardPlan& p) { p.Shelves.pop_back(); }, "shelf lists"},
      {"a missing paid shelf", 17, [](BoardPlan& p) { p.PaidShelves.clear(); }, "paid shelves"},
      {"a short basket", 9, [](BoardPlan& p) { p.Baskets[0].Items.pop_back(); }, "basket items"},
      {"an empty in a basket", 12, [](BoardPlan& p) { p.Baskets[0].Items[0] = 444; }, "empty entry"},
      {"a third lock", 18, [](BoardPlan& p) { for (int i = 0; i < 3; ++i) p.Shelves[i].Locked = true; },
       "locked shelves"},
      {"a lock past the lockable shelves", 9, [](BoardPlan& p) {
         // Level 9 locks shelf 0. Moving the lock keeps the number of locks the same, so only its
         // position can be reported.
         p.Shelves[0].Locked = false;
         p.Shelves[3].Locked = true;
       }, "shelf 3 is locked"},
      {"a hand-made list reordered", 3, [](BoardPlan& p) { std::swap(p.Shelves[0].Items[0], p.Shelves[0].Items[3]); },
       "hand-made"},
      {"basket items that left no list", 9, [](BoardPlan& p) { std::swap(p.Baskets[0].Items[0], p.Shelves[1].Items[0]); },
       "hand-made"},
  };
  for (const Case& c : cases) {
    BoardPlan plan = Generated(c.level);
    // Without this check a board that was already bad could make the case pass for the wrong
    // reason.
    ASSERT_TRUE(CheckBoard(plan).empty()) << c.what << ": the generated board is broken already";
    c.breakIt(plan);
    const std::vector<std::string> problems = CheckBoard(plan);
    ASSERT_FALSE(problems.empty()) << c.what;
    bool found = false;
    // One change can break several rules at once, so the expected text may stand in any of the
    // reported lines.
    for (const std::string& line : problems) found = found || line.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": " << problems.front();
  }
}

TEST(MeasureBoard, CountsFrontsAndLengths) {
  BoardPlan plan;
  // The lists hold 4 + 0 + 7 = 11 entries. The front row is the first three positions, so the 2 at
  // the end of the first list does not spoil its triple.
  plan.Shelves = {{{1, 1, 1666, 2}, false, {}}, {{}, false, {}}, {{444, 2, 3, 4, 5, 6, 7}, false, {}}};
  const BoardStats stats = MeasureBoard(plan);
  EXPECT_EQ(stats.ShortestList, 0);
  EXPECT_EQ(stats.LongestList, 7);
  EXPECT_EQ(stats.Entries, 11);
  EXPECT_EQ(stats.FrontEmpties, 4);  // three past the end of the empty list, one on the last
  EXPECT_TRUE(stats.FrontTriple);    // a cube item matches its plain kind
  EXPECT_TRUE(stats.EmptyFrontRow);

  // Two equal items out of three make no triple, and a single item among empties is enough for the
  // row not to count as empty.
  plan.Shelves = {{{1, 2, 1}, false, {}}, {{444, 444, 5}, false, {}}};
  const BoardStats none = MeasureBoard(plan);
  EXPECT_FALSE(none.FrontTriple);
  EXPECT_FALSE(none.EmptyFrontRow);
}

}  // namespace
}  // namespace board
