/*
 * Checks the static level tables: one row of figures and one string of point indices for each of
 * 170 levels, plus the 308 screen points those indices select. Early tests pin chosen rows, points
 * and totals exactly, so an edit to the tables shows up as a changed number. The last test joins
 * all three tables, parsing each level's string, looking up its points and judging the resulting
 * board by its geometry. The order of tokens matters there, because baskets are taken from the end
 * of the string.
 */
#include "board/shelf_pos_in_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/log.h"

namespace board {
namespace {

using Row = ShelfPosInScreen::Vector4Int;

// Indexes the table without a range check, so callers keep level within 0 to LevelCount - 1.
std::vector<int> TokensOf(int level) { return ShelfPosInScreen::ParseTokens(ShelfPosInScreen::ShelfPos()[level]); }

// The default tolerance is far smaller than the gap of about 0.097 between rows, so two different
// rows never count as near.
bool Near(float a, float b, float tolerance = 1e-4f) { return std::fabs(a - b) <= tolerance; }

TEST(ShelfPosInScreen, CatalogueEndsAndGivenStrings) {
  struct Case {
    int level;
    Row row;
    const char* positions;
  };
  const Case cases[] = {
      {0, {3, 4, 1, 3, 540, 0, 0, 0, 0, 0}, "173-174-175-176"},
      {1, {21, 9, 1, 4, 540, 0, 0, 0, 0, 0}, "0-1-2-3-4-5-6-7-8"},
      {9, {28, 8, 1, 6, 540, 4, 1, 3, 0, 0}, "13-11-12-14-15-16-17-20-9-10-18-19"},
      {17, {40, 7, 1, 8, 510, 0, 0, 0, 1, 3}, "93-94-95-96-97-98-99-100"},
      {18, {40, 11, 1, 5, 480, 0, 3, 0, 1, 2}, "34-37-33-35-36-38-39-40-42-45-46-43"},
      {168, {43, 11, 5, 4, 360, 2, 0, 4, 1, 5}, "63-64-66-67-68-69-70-72-73-77-79-76-71-74"},
      {169, {40, 10, 7, 9, 360, 2, 0, 3, 0, 3}, "157-158-159-160-69-70-71-74-77-80-72-73"},
  };
  // These sizes are asserted first because the loop below indexes both tables up to level 169.
  ASSERT_EQ(ShelfPosInScreen::LevelInfo().size(), 170u);
  ASSERT_EQ(ShelfPosInScreen::ShelfPos().size(), 170u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Row got = ShelfPosInScreen::LevelInfo()[c.level];
    // The fields are compared as one tuple, so a single differing field fails the whole row. The
    // SCOPED_TRACE above tells which level it was.
    EXPECT_EQ(std::tie(got.UniItem, got.ShelfCount, got.Difficulty, got.EmptySpace, got.TimeRe, got.Basket,
                       got.LockShelf, got.BasketItemCount, got.AdShelf, got.Cube),
              std::tie(c.row.UniItem, c.row.ShelfCount, c.row.Difficulty, c.row.EmptySpace, c.row.TimeRe,
                       c.row.Basket, c.row.LockShelf, c.row.BasketItemCount, c.row.AdShelf, c.row.Cube));
    EXPECT_EQ(ShelfPosInScreen::ShelfPos()[c.level], c.positions);
  }
}

TEST(ShelfPosInScreen, RowsKeepTheStatedRangesAndFirstAppearances) {
  const auto rows = ShelfPosInScreen::LevelInfo();
  // When no row matches, this gives rows.size(), 170, which is no level index, so the expectation
  // fails instead of reading past the end.
  auto firstWhere = [&](auto predicate) {
    return static_cast<int>(std::find_if(rows.begin(), rows.end(), predicate) - rows.begin());
  };
  auto levelsWhere = [&](auto predicate) {
    std::vector<int> levels;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (predicate(rows[i])) levels.push_back(i);
    return levels;
  };
  EXPECT_EQ(firstWhere([](const Row& r) { return r.Basket > 0; }), 9);
  EXPECT_EQ(firstWhere([](const Row& r) { return r.LockShelf > 0; }), 8);
  EXPECT_EQ(levelsWhere([](const Row& r) { return r.LockShelf == 3; }), std::vector<int>{18});
  EXPECT_EQ(firstWhere([](const Row& r) { return r.Cube > 0; }), 10);
  EXPECT_EQ(firstWhere([](const Row& r) { return r.AdShelf > 0; }), 17);
  EXPECT_EQ(levelsWhere([](const Row& r) { return r.AdShelf == 2; }), (std::vector<int>{92, 99}));
  EXPECT_EQ(firstWhere([](const Row& r) { return r.Difficulty > 1; }), 25);
  EXPECT_EQ(levelsWhere([](const Row& r) { return r.Difficulty == 7; }), (std::vector<int>{153, 160, 167, 169}));
  int mostInBaskets = 0;
  for (const Row& r : rows) {
    // Baskets and items per basket are either both zero or both set; a basket without items, or
    // items without a basket, breaks the row.
    EXPECT_EQ(r.Basket == 0, r.BasketItemCount == 0);
    EXPECT_TRUE(r.UniItem >= 3 && r.UniItem <= 50);
    EXPECT_TRUE(r.ShelfCount >= 4 && r.ShelfCount <= 18);
    EXPECT_TRUE(r.Difficulty >= 1 && r.Difficulty <= 7 && r.Difficulty == std::floor(r.Difficulty));
    EXPECT_TRUE(r.EmptySpace >= 3 && r.EmptySpace <= 9);
    EXPECT_TRUE(r.TimeRe >= 300 && r.TimeRe <= 570);
    EXPECT_TRUE(r.Basket >= 0 && r.Basket <= 6);
    EXPECT_TRUE(r.LockShelf >= 0 && r.LockShelf <= 3);
    EXPECT_TRUE(r.BasketItemCount == 0 || (r.BasketItemCount >= 2 && r.BasketItemCount <= 5));
    EXPECT_TRUE(r.AdShelf >= 0 && r.AdShelf <= 2);
    EXPECT_TRUE(r.Cube == 0 || (r.Cube >= 2 && r.Cube <= 5));
    mostInBaskets = std::max(mostInBaskets, r.Basket * r.BasketItemCount);
  }
  // The separate limits would allow 6 * 5 = 30 items in baskets; this pins the largest product
  // really used in one level. Level 9, for example, has 4 * 3 = 12.
  EXPECT_EQ(mostInBaskets, 24);
}

TEST(ShelfPosInScreen, GivenScreenPoints) {
  // The full three-column groups run row by row from the bottom: left, right, middle.
  struct Group {
    int first;
    std::vector<float> rows;
  };
  const Group groups[] = {{0, {0.419f, 0.518f, 0.617f}},
                          {9, {0.383f, 0.482f, 0.581f, 0.68f}},
                          {33, {0.312f, 0.411f, 0.51f, 0.609f, 0.708f}},
                          {63, {0.263f, 0.362f, 0.461f, 0.56f, 0.659f, 0.758f}}};
  const auto points = ShelfPosInScreen::ShelfsLocation();
  ASSERT_EQ(points.size(), 308u);
  for (const Group& g : groups) {
    for (size_t r = 0; r < g.rows.size(); ++r) {
      const float xs[] = {0.177f, 0.823f, 0.5f};
      for (int c = 0; c < 3; ++c) {
        const engine::Vec2 want{xs[c], g.rows[r]};
        // In the group starting at 9, row 2 and column 1 give index 9 + 6 + 1 = 16, expected at x
        // 0.823 and y 0.581.
        EXPECT_EQ(points[g.first + 3 * r + c], want) << "point " << g.first + 3 * r + c;
      }
    }
  }
  // Points 173 to 176 form the two-by-two board of level 0, and 307 is the last point in the list.
  const std::pair<int, engine::Vec2> single[] = {{173, {0.3385f, 0.475f}}, {174, {0.662f, 0.475f}},
                                                 {175, {0.3385f, 0.5725f}}, {176, {0.662f, 0.5725f}},
                                                 {100, {0.5f, 0.699f}},     {307, {0.5f, 0.639f}}};
  for (const auto& [index, want] : single) EXPECT_EQ(points[index], want) << "point " << index;
}

// The figures of the whole list, so that boards do not all share a few shapes.
TEST(ShelfPosInScreen, TheListHasTheDesignedVariety) {
  const auto points = ShelfPosInScreen::ShelfsLocation();
  // Set lookup compares floats exactly, so a point counts only if its x is the very same float as
  // one of these literals.
  const std::set<float> threeColumns{0.177f, 0.823f, 0.5f}, twoColumns{0.3385f, 0.662f};
  std::set<float> xs;
  std::set<std::pair<float, float>> places;
  int inThree = 0, inTwo = 0;
  for (const engine::Vec2 p : points) {
    inThree += int(threeColumns.count(p.x));
    inTwo += int(twoColumns.count(p.x));
    xs.insert(p.x);
    places.insert({p.x, p.y});
  }
  // Together with the 56 below this covers 260 of the 308 points, leaving 48 at other x values.
  EXPECT_EQ(inThree, 204);
  EXPECT_EQ(inTwo, 56);
  EXPECT_EQ(xs.size(), 24u);
  // 58 indices repeat a place that another index already holds. Distinct tokens alone therefore
  // don't prove distinct places, which is why the board test also measures distances between
  // pieces.
  EXPECT_EQ(places.size(), 250u);

  const auto strings = ShelfPosInScreen::ShelfPos();
  // Compared by content, so 12 of the 170 levels reuse a string that another level has.
  EXPECT_EQ(std::set<std::string_view>(strings.begin(), strings.end()).size(), 158u);
  // Counts uses per point. The range check in the loop keeps a -1 from ParseTokens from turning
  // into a huge size_t index.
  std::vector<int> levelsWith(ShelfPosInScreen::LocationCount);
  for (int level = 0; level < ShelfPosInScreen::LevelCount; ++level)
    for (int token : TokensOf(level))
      if (token >= 0 && token < ShelfPosInScreen::LocationCount) ++levelsWith[size_t(token)];
  EXPECT_EQ(levelsWith[33], 65);
  EXPECT_EQ(levelsWith[34], 65);
  // Every point stands on some board.
  for (int i = 0; i < ShelfPosInScreen::LocationCount; ++i) EXPECT_GT(levelsWith[size_t(i)], 0) << "point " << i;
}

TEST(ShelfPosInScreen, GetShelfLocationRefusesIndicesOffTheList) {
  // The refused indices below log errors on purpose. Quiet mode outlives this test, so it is
  // switched off again at the end; only EXPECT checks stand between, so a failed one still reaches
  // that line.
  engine::Log::SetQuiet(true);
  EXPECT_EQ(ShelfPosInScreen::GetShelfLocation(307), std::optional(engine::Vec2{0.5f, 0.639f}));
  EXPECT_EQ(ShelfPosInScreen::GetShelfLocation(0), std::optional(engine::Vec2{0.177f, 0.419f}));
  for (int bad : {308, -1}) {
    // Cleared for each index, so the messages found must come from this call and not from the
    // previous one.
    engine::Log::Clear();
    EXPECT_EQ(ShelfPosInScreen::GetShelfLocation(bad), std::nullopt) << bad;
    EXPECT_TRUE(engine::Log::Contains("Index is out of range."));
    EXPECT_TRUE(engine::Log::Contains("'index'"));
  }
  engine::Log::SetQuiet(false);
}

TEST(ShelfPosInScreen, LevelRowGivesTheCatalogueRowAndNothingOffIt) {
  const auto rows = ShelfPosInScreen::LevelInfo();
  for (int level : {0, 1, 169}) {
    const auto row = ShelfPosInScreen::LevelRow(level);
    ASSERT_TRUE(row) << level;
    EXPECT_EQ(row->UniItem, rows[size_t(level)].UniItem) << level;
    EXPECT_EQ(row->TimeRe, rows[size_t(level)].TimeRe) << level;
  }
  // Covers both neighbours of the valid range and the smallest int, written as a subtraction
  // because 2147483648 doesn't fit an int before it is negated.
  for (int bad : {-1, 170, -2147483647 - 1}) EXPECT_EQ(ShelfPosInScreen::LevelRow(bad), std::nullopt) << bad;
}

// Changing a row taken from the table must not write through to the table, which still gives 35
// afterwards.
TEST(ShelfPosInScreen, RowsAreCopiedOut) {
  Row row = ShelfPosInScreen::LevelInfo()[5];
  row.UniItem = 99;
  EXPECT_EQ(row.UniItem, 99);
  EXPECT_EQ(ShelfPosInScreen::LevelInfo()[5].UniItem, 35);
}

TEST(ShelfPosInScreen, ParseTokens) {
  EXPECT_EQ(ShelfPosInScreen::ParseTokens("1-22-307"), (std::vector<int>{1, 22, 307}));
  // A piece that is no number becomes -1 but keeps its position, so the token count still matches
  // the string and range checks can reject the entry.
  EXPECT_EQ(ShelfPosInScreen::ParseTokens("4-x"), (std::vector<int>{4, -1}));
  EXPECT_EQ(ShelfPosInScreen::ParseTokens(""), (std::vector<int>{-1}));
}

// Every level's pieces: the right count of distinct valid tokens inside the
// board's range, one piece per place, the board centred and mirrored, baskets at the edges.
TEST(ShelfPosInScreen, EveryLevelLaysOutANaturalBoard) {
  for (const engine::Vec2 p : ShelfPosInScreen::ShelfsLocation())
    EXPECT_TRUE(p.x >= 0.177f && p.x <= 0.823f && p.y >= 0.262f && p.y <= 0.758f) << p.x << ", " << p.y;
  for (int level = 0; level < ShelfPosInScreen::LevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Row row = ShelfPosInScreen::LevelInfo()[level];
    const std::vector<int> tokens = TokensOf(level);
    // Locked shelves add no tokens of their own: level 9 has 8 shelves, one lock and 4 baskets,
    // and 12 tokens. The assert stops the test here because the basket check relies on this count.
    ASSERT_EQ(static_cast<int>(tokens.size()), row.ShelfCount + row.AdShelf + row.Basket);
    ASSERT_EQ(std::set<int>(tokens.begin(), tokens.end()).size(), tokens.size()) << "a point named twice";
    std::vector<engine::Vec2> pieces;
    for (int token : tokens) {
      // Must come before the lookup on the next line, which would otherwise index the points with
      // -1 or a number past the end.
      ASSERT_TRUE(token >= 0 && token < ShelfPosInScreen::LocationCount) << token;
      pieces.push_back(ShelfPosInScreen::ShelfsLocation()[token]);
    }
    // Neighbours on the grid stand 0.323 (or 0.3235) across or 0.099 (0.0975 on the tutorial board) up.
    for (size_t a = 0; a < pieces.size(); ++a)
      for (size_t b = a + 1; b < pieces.size(); ++b)
        EXPECT_TRUE(std::fabs(pieces[a].x - pieces[b].x) >= 0.3f || std::fabs(pieces[a].y - pieces[b].y) >= 0.097f)
            << "tokens " << tokens[a] << " and " << tokens[b] << " overlap";
    // Sorted and free of duplicates, so the first entry is the lowest row and the last the
    // highest. Heights that differ only slightly stay separate entries and then fail the gap
    // check.
    std::set<float> rows;
    float sumX = 0;
    for (const engine::Vec2 p : pieces) {
      rows.insert(p.y);
      sumX += p.x;
    }
    for (auto it = std::next(rows.begin()); it != rows.end(); ++it) {
      // Neighbouring rows such as 0.419 and 0.518 are 0.099 apart; a row left out between them
      // would double the gap and fail.
      const float gap = *it - *std::prev(it);
      EXPECT_TRUE(gap >= 0.097f && gap <= 0.0995f) << "rows " << *std::prev(it) << " and " << *it;
    }
    // Level 0 has two pieces at 0.3385 and two at 0.662, averaging 0.50025. Its rows 0.475 and
    // 0.5725 have their middle at 0.52375, within the 0.05 allowed around 0.51.
    EXPECT_NEAR(sumX / static_cast<float>(pieces.size()), 0.5f, 0.06f) << "the board leans to one side";
    EXPECT_NEAR((*rows.begin() + *rows.rbegin()) / 2, 0.51f, 0.05f) << "the board is off centre";
    // Level 168 keeps the middle baskets it was given.
    if (level == 168) continue;
    for (int j = 0; j < row.Basket; ++j) {
      // Baskets are the last tokens, read backwards: level 9 visits 19, 18, 10 and 9, all in the
      // side columns.
      const engine::Vec2 p = pieces[tokens.size() - 1 - j];
      const bool side = !Near(p.x, 0.5f);
      // A basket in the middle column passes only in the lowest or highest row.
      const bool outerRow = Near(p.y, *rows.begin()) || Near(p.y, *rows.rbegin());
      EXPECT_TRUE(side || outerRow) << "basket at token " << tokens[tokens.size() - 1 - j] << " is inside the board";
    }
  }
}

}  // namespace
}  // namespace board
