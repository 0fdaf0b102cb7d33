/*
 * Tests board building from the catalogue level down to the single list helpers. Build draws from
 * the shared random source, so tests seed it first and can then replay or compare boards. Levels 0
 * to 9 are compared with fixed or hand-made lists, later ones by rules such as token order, locks
 * and empties. The static helpers are tested with small lists and, where draws matter, a scripted
 * source.
 */
#include "board/board_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "board/board_check.h"
#include "board/first_ten_indexes.h"
#include "engine/log.h"
#include "engine/random.h"

namespace board {
namespace {

const engine::Vec2 kCanvas{1080, 1920};

// Seeding directly before Build makes the plan depend on level and seed alone. On failure the
// empty plan lets the calling test go on to its own checks instead of throwing.
BoardPlan BuildSeeded(int level, uint64_t seed) {
  engine::Random::Seed(seed);
  std::optional<BoardPlan> plan = BoardGenerator(kCanvas).Build(level);
  EXPECT_TRUE(plan.has_value());
  return plan.value_or(BoardPlan{});
}

std::vector<ItemList> ShelfLists(const BoardPlan& plan) {
  std::vector<ItemList> lists;
  for (const ShelfPlan& shelf : plan.Shelves) lists.push_back(shelf.Items);
  return lists;
}

TEST(BoardGenerator, LevelZeroIsTheFixedTutorialBoard) {
  const BoardGenerator generator(kCanvas);
  const BoardPlan plan = BuildSeeded(0, 1);
  EXPECT_TRUE(plan.IsTutorialBoard);
  // Kinds 62, 43 and 24 occur three times each, so the whole board can be cleared in triples.
  const std::vector<ItemList> want{{62, 62, 444, 444, 444, 444},
                                   {43, 24, 62, 444, 444, 444},
                                   {24, 24, 444, 444, 444, 444},
                                   {43, 43, 444, 444, 444, 444}};
  EXPECT_EQ(ShelfLists(plan), want);
  // The loop below indexes four shelves, so a wrong size has to stop the test here.
  ASSERT_EQ(plan.Shelves.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const ShelfPlan& shelf = plan.Shelves[i];
    EXPECT_EQ(shelf.Place.Token, 173 + i);
    EXPECT_FALSE(shelf.Locked);
    EXPECT_EQ(shelf.Place.Center, generator.Area().PlaceCentre(*ShelfPosInScreen::GetShelfLocation(173 + i)));
  }
  EXPECT_TRUE(plan.Baskets.empty());
  EXPECT_TRUE(plan.PaidShelves.empty());
}

TEST(BoardGenerator, LevelsOneToEightAreTheirHandMadeLists) {
  for (int level = 1; level <= 8; ++level)
    EXPECT_EQ(ShelfLists(BuildSeeded(level, 7 + level)), FirstTenIndexes()[level - 1]) << level;
}

class EveryLevel : public testing::TestWithParam<int> {};

// Runs the full checker on 300 boards for each level and stops at the first bad one, whose seed is
// printed so that the board can be built again.
TEST_P(EveryLevel, KeepsEveryInvariantOverManySeeds) {
  const int level = GetParam();
  for (uint64_t seed = 0; seed < 300; ++seed) {
    // Spreads the seeds so that levels do not share them: seed 2 of level 12 becomes 2 * 7919 + 12
    // = 15850.
    const uint64_t mixed = seed * 7919 + static_cast<uint64_t>(level);
    const std::vector<std::string> problems = CheckBoard(BuildSeeded(level, mixed));
    ASSERT_TRUE(problems.empty()) << "seed " << mixed << ": " << problems.front();
  }
}

// Range leaves out its end, so the last level tested is LevelCount - 1.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryLevel, testing::Range(0, ShelfPosInScreen::LevelCount));

TEST(BoardGenerator, SameSeedSameBoard) {
  const BoardPlan a = BuildSeeded(120, 99);
  const BoardPlan b = BuildSeeded(120, 99);
  EXPECT_EQ(ShelfLists(a), ShelfLists(b));
  // A neighbouring seed must change the board; otherwise the equality above would also hold for a
  // generator that ignores its seed.
  EXPECT_NE(ShelfLists(a), ShelfLists(BuildSeeded(120, 100)));
}

TEST(BoardGenerator, PiecesStandAtTheirTokens) {
  // Level 168: one paid shelf and two baskets; the paid shelf takes token
  // ShelfCount, the first basket the last token, the second the one before.
  const BoardPlan plan = BuildSeeded(168, 5);
  std::vector<int> shelfTokens;
  for (const ShelfPlan& shelf : plan.Shelves) shelfTokens.push_back(shelf.Place.Token);
  EXPECT_EQ(shelfTokens, (std::vector<int>{63, 64, 66, 67, 68, 69, 70, 72, 73, 77, 79}));
  ASSERT_EQ(plan.PaidShelves.size(), 1u);
  EXPECT_EQ(plan.PaidShelves[0].Place.Token, 76);
  ASSERT_EQ(plan.Baskets.size(), 2u);
  EXPECT_EQ(plan.Baskets[0].Place.Token, 74);
  EXPECT_EQ(plan.Baskets[1].Place.Token, 71);
  // Two paid shelves are used from the last paid token backwards.
  const BoardPlan two = BuildSeeded(99, 5);
  // The expected tokens are read from the catalogue row itself, so the test checks which index is
  // used and not a copied number.
  const std::vector<int> tokens = ShelfPosInScreen::ParseTokens(ShelfPosInScreen::ShelfPos()[99]);
  ASSERT_EQ(two.PaidShelves.size(), 2u);
  EXPECT_EQ(two.PaidShelves[0].Place.Token, tokens[11]);
  EXPECT_EQ(two.PaidShelves[1].Place.Token, tokens[10]);
}

// Collects each set of locked shelves seen over 60 seeds. Comparing whole sets checks both
// directions: no other combination turns up, and each possible one does. For level 17 the only
// outcome is the empty list, meaning no locks.
TEST(BoardGenerator, LocksGoToTwoOfTheLockableShelves) {
  struct Case {
    int level;
    std::set<std::vector<int>> possible;
  };
  const Case cases[] = {
      {18, {{0, 1}, {0, 2}, {1, 2}}},  // LockShelf 3: two of the first three, never three
      {8, {{0, 1}}},
      {9, {{0}}},
      {17, {{}}},
  };
  for (const Case& c : cases) {
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 0; seed < 60; ++seed) {
      const BoardPlan plan = BuildSeeded(c.level, seed);
      std::vector<int> locked;
      for (size_t i = 0; i < plan.Shelves.size(); ++i)
        if (plan.Shelves[i].Locked) locked.push_back(static_cast<int>(i));
      seen.insert(locked);
    }
    EXPECT_EQ(seen, c.possible) << "level " << c.level;
  }
}

TEST(BoardGenerator, LevelNineFillsFourBasketsOfThreeFromItsLists) {
  const BoardPlan plan = BuildSeeded(9, 11);
  ASSERT_EQ(plan.Baskets.size(), 4u);
  // Baskets take their tokens from the end of the level's row, so basket 0 stands at the last one.
  const int wantTokens[] = {19, 18, 10, 9};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(plan.Baskets[j].Items.size(), 3u);
    EXPECT_EQ(plan.Baskets[j].Place.Token, wantTokens[j]);
  }
  size_t before = 0, after = 0;
  const auto layouts = FirstTenIndexes();
  // Index 8 is level 9, as the hand-made lists start with level 1. Four baskets of three must have
  // taken exactly 12 entries from them.
  for (const ItemList& list : layouts[8]) before += list.size();
  for (const ShelfPlan& shelf : plan.Shelves) after += shelf.Items.size();
  EXPECT_EQ(before - after, 12u);
}

TEST(BoardGenerator, DifficultyOnePutsEmptiesAtEveryEvenPositionFromFour) {
  // Level 16: difficulty 1, no baskets, so the deep empties stay where they went.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    for (const ShelfPlan& shelf : BuildSeeded(16, seed).Shelves) {
      const ItemList& items = shelf.Items;
      // Positions count from 0, so 4, 6, 8 and so on are checked; a list of four entries or fewer
      // has none.
      for (size_t p = 4; p < items.size(); p += 2) ASSERT_EQ(items[p], 444) << "seed " << seed << " position " << p;
    }
  }
}

TEST(BoardGenerator, HigherDifficultiesLeaveSomeDeepPositionsFilled) {
  // Level 169, difficulty 7: about one in four even positions gets an empty.
  int filled = 0, positions = 0;
  for (uint64_t seed = 0; seed < 20; ++seed) {
    for (const ShelfPlan& shelf : BuildSeeded(169, seed).Shelves) {
      for (size_t p = 4; p < shelf.Items.size(); p += 2) {
        ++positions;
        filled += shelf.Items[p] != 444 ? 1 : 0;
      }
    }
  }
  // If one in four is emptied, about three quarters stay filled. The bound of one quarter leaves
  // wide room for chance, yet fails when every even position is emptied.
  EXPECT_GT(filled, positions / 4);
}

TEST(BoardGenerator, LevelsOffTheCatalogueBuildNothing) {
  engine::Log::SetQuiet(true);
  const BoardGenerator generator(kCanvas);
  // The catalogue ends at level 169, so 170 is the first number past it and -1 the first before
  // it.
  EXPECT_FALSE(generator.Build(170).has_value());
  EXPECT_FALSE(generator.Build(-1).has_value());
  engine::Log::SetQuiet(false);
}

// Among equal lengths the lowest index wins: lists 1 and 2 both hold two items and 1 is returned.
// Empty lists still count as candidates; only having no lists at all gives nullopt.
TEST(BoardGenerator, GetLongestListTakesTheFirstOfTheLongest) {
  EXPECT_EQ(BoardGenerator::GetLongestList({}), std::nullopt);
  EXPECT_EQ(BoardGenerator::GetLongestList({{1}, {1, 2}, {3, 4}}), std::optional<size_t>(1));
  EXPECT_EQ(BoardGenerator::GetLongestList({{}, {}}), std::optional<size_t>(0));
}

TEST(BoardGenerator, GetLastPos) {
  engine::Log::SetQuiet(true);
  // Clears messages left by earlier tests, which could otherwise satisfy the check for the logged
  // text. Quiet mode must still record messages for that check to work.
  engine::Log::Clear();
  EXPECT_EQ(BoardGenerator::GetLastPos({}, 0), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("List is empty."));
  // The second argument counts back from the end: 4 - 1 - 1 = 2. For {5, 6} and 2 the result would
  // be -1, so nothing is returned.
  EXPECT_EQ(BoardGenerator::GetLastPos({5, 6, 7, 8}, 1), std::optional(2));
  EXPECT_EQ(BoardGenerator::GetLastPos({5, 6, 7, 8}, 0), std::optional(3));
  EXPECT_EQ(BoardGenerator::GetLastPos({5, 6}, 2), std::nullopt);
  engine::Log::SetQuiet(false);
}

// In the first case 3 leaves the longest list; both lists then hold two items, so the first one
// also gives up its 2. In the second case the 7 is chosen at the end but the copy at the front is
// erased, leaving {8, 7}. When the items run out the pool is shorter than asked.
TEST(BoardGenerator, BasketPoolTakesFromTheLongestLists) {
  struct Case {
    const char* what;
    std::vector<ItemList> shelves;
    int count;
    std::vector<int> draws;  // positions for the redraw over empties
    ItemList pool;
    std::vector<ItemList> left;
  };
  const Case cases[] = {
      {"last entries of the longest, first of equal", {{1, 2, 3}, {4, 5}}, 2, {}, {3, 2}, {{1}, {4, 5}}},
      {"the nearer of two copies goes", {{7, 8, 7}}, 1, {}, {7}, {{8, 7}}},
      {"an empty last entry is redrawn", {{9, 444, 444}}, 1, {1, 0}, {9}, {{444, 444}}},
      // Mended: a longest list of empties only would be redrawn for ever.
      {"a list of empties is passed over", {{444, 444, 444, 444}, {5, 6}}, 2, {}, {6, 5},
       {{444, 444, 444, 444}, {}}},
      {"a lone empty never goes into a basket", {{444}, {7}}, 1, {}, {7}, {{444}, {}}},
      // A source stuck on an empty position gives up and takes the last item.
      {"bounded redraw", {{444, 9, 444}}, 1, std::vector<int>(300, 0), {9}, {{444, 444}}},
      {"running out of items", {{444, 444}, {3}}, 3, {}, {3}, {{444, 444}, {}}},
  };
  engine::Log::SetQuiet(true);
  for (const Case& c : cases) {
    // Each case gets its own script, and the scope restores the previous source before the next
    // one. In the redraw case the draws 1 and 0 hit an empty and then the 9.
    engine::Random::ScopedSource script{std::make_unique<engine::ScriptedRandom>(c.draws)};
    // The call removes items from the lists it is given, so it works on a copy of the constant
    // case.
    std::vector<ItemList> shelves = c.shelves;
    EXPECT_EQ(BoardGenerator::TakeBasketPool(shelves, c.count), c.pool) << c.what;
    EXPECT_EQ(shelves, c.left) << c.what;
  }
  engine::Log::SetQuiet(false);
}

TEST(BoardGenerator, BasketsShareOutThePoolInOrder) {
  // Level 9, baskets of three: basket j holds the items taken j*3 to j*3 + 2.
  const BoardPlan plan = BuildSeeded(9, 4);
  std::vector<ItemList> lists = FirstTenIndexes()[8];
  // Must be the seed BuildSeeded was given above, and the distribution must run before the pool is
  // taken, or the redraws over empties would differ from those in Build.
  engine::Random::Seed(4);
  (void)BoardGenerator::DistributeItems(9);  // replay the same draws up to the pool
  const ItemList pool = BoardGenerator::TakeBasketPool(lists, 12);
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(plan.Baskets[j].Items, ItemList(pool.begin() + 3 * j, pool.begin() + 3 * j + 3)) << j;
}

}  // namespace
}  // namespace board
