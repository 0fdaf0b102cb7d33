/*
 * Checks how PlacementPatterns spreads a group of items: a difficulty selects a pattern, the
 * pattern yields shelf indexes, and a depth is then drawn for a shelf from its list length.
 * Scripted random numbers make the results exact, so the order in which the code draws them is
 * part of what is tested. Shelf indexes may repeat or lie off the board.
 */
#include "board/placement_patterns.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/random.h"

namespace board {
namespace {

using engine::Random::ScopedSource;

// Integer draws read from the first list and fractional draws from the second. Keep the returned
// scope in a variable, since the script serves only while it lives.
ScopedSource Script(std::vector<int> ints, std::vector<float> values = {}) {
  return ScopedSource(std::make_unique<engine::ScriptedRandom>(std::move(ints), std::move(values)));
}

std::vector<ItemList> Shelves(std::vector<int> lengths) {
  std::vector<ItemList> shelves;
  // This makes a list of length copies of 7, not a list of the two numbers. The value is filler;
  // only the length affects the results.
  for (int length : lengths) shelves.emplace_back(length, 7);
  return shelves;
}

TEST(PlacementPatterns, SelectPatternByDifficulty) {
  // Difficulties outside 1 to 7 fall back to MediumSpread, as 0 and 8 show.
  const std::pair<int, PatternType> cases[] = {
      {0, PatternType::MediumSpread},    {1, PatternType::Cluster},      {2, PatternType::ClusterPlus},
      {3, PatternType::ShortSpreadPlus}, {4, PatternType::ShortSpread},  {5, PatternType::MediumSpread},
      {6, PatternType::LongSpreadLite},  {7, PatternType::LongSpread},   {8, PatternType::MediumSpread},
  };
  for (const auto& [dl, want] : cases) EXPECT_EQ(SelectPattern(dl), want) << dl;
}

TEST(PlacementPatterns, AvailableShelvesAreTheShortOnes) {
  // A shelf is available while its list has fewer than six entries, so 5, 0 and 2 qualify while 6
  // and 7 do not.
  const auto shelves = Shelves({6, 5, 0, 7, 2});
  EXPECT_EQ(PlacementPatterns(shelves).GetAvailableShelves(), (std::vector<int>{1, 2, 4}));
}

TEST(PlacementPatterns, FindNearestAvailableSearchesOutwardLowerSideFirst) {
  struct Case {
    int center;
    std::vector<int> exclude;
    int want;
  };
  // From 5 both 4 and 6 are one step away, and 4 wins as the lower. From 11 with 10 excluded, 12
  // is off the board, so the search widens to 9.
  const Case cases[] = {
      {5, {5}, 4},       {0, {0}, 1},   {11, {11, 10}, 9}, {6, {}, 6},
      {-1, {0}, -1},  // off the board and not excluded: comes back as it is
      {12, {11}, 12},    {-1, {-1}, 0},
  };
  const auto shelves = Shelves(std::vector<int>(12, 0));
  const PlacementPatterns patterns(shelves);
  for (const Case& c : cases) EXPECT_EQ(patterns.FindNearestAvailable(c.center, c.exclude), c.want) << c.center;

  // Everything excluded: the lowest short shelf outside the list, else 0.
  const auto four = Shelves({6, 6, 3, 6});
  // The 0 is only a fallback: shelf 0 is full and excluded here, and the one short shelf, 2, is
  // excluded too.
  EXPECT_EQ(PlacementPatterns(four).FindNearestAvailable(1, {0, 1, 2, 3}), 0);
  const std::vector<ItemList> none;
  // An empty board is settled before the rule that returns a centre that is not excluded, or 3
  // would come back.
  EXPECT_EQ(PlacementPatterns(none).FindNearestAvailable(3, {}), 0);
}

TEST(PlacementPatterns, ClusterTakesTheCentreTwiceAndANeighbour) {
  struct Case {
    const char* what;
    std::vector<int> lengths;
    std::vector<int> ints;
    float value;
    std::vector<int> want;
  };
  // The first integer picks the centre from the available shelves and the value picks the side:
  // below 0.5 the lower neighbour, otherwise the upper, turned round at the edge of the board. The
  // second integer is read only when that neighbour is full.
  const Case cases[] = {
      {"centre 0, value below half", std::vector<int>(9, 0), {0}, 0.2f, {0, 0, 1}},
      {"centre 4, value below half", std::vector<int>(9, 0), {4}, 0.2f, {4, 4, 3}},
      {"centre 4, value at half", std::vector<int>(9, 0), {4}, 0.5f, {4, 4, 5}},
      {"last shelf, value at half", std::vector<int>(9, 0), {8}, 0.9f, {8, 8, 7}},
      // Shelf 1 is full: a random available shelf (index 3 of [0, 2, 3, ...] = 4) takes its place.
      {"full neighbour", {0, 6, 0, 0, 0, 0, 0, 0, 0}, {0, 3}, 0.2f, {0, 0, 4}},
      // The replacement drawn is the centre itself: the full neighbour stays.
      {"replacement is the centre", {0, 6, 0, 0}, {0, 0}, 0.2f, {0, 0, 1}},
      {"one shelf", {0}, {0}, 0.2f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto shelves = Shelves(c.lengths);
    auto script = Script(c.ints, {c.value});
    EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::Cluster), c.want) << c.what;
  }
}

// The first value picks the side for the shelf one step away, the second for the shelf two steps
// away, so centre 5 with 0.9 and 0.1 gives 6 and 3. Exactly 0.5 goes down here but up in Cluster.
// Results such as -1 or 13 are passed on, so later steps must accept them.
TEST(PlacementPatterns, ShortSpreadAimsAreNotHeldInsideTheBoard) {
  const auto shelves = Shelves(std::vector<int>(12, 0));
  {
    auto script = Script({0}, {0.5f, 0.3f});
    EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::ShortSpread),
              (std::vector<int>{0, -1, -2}));
  }
  {
    auto script = Script({11}, {0.9f, 0.9f});
    EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::ShortSpreadPlus),
              (std::vector<int>{11, 12, 13}));
  }
  {
    auto script = Script({5}, {0.9f, 0.1f});
    EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::ShortSpread),
              (std::vector<int>{5, 6, 3}));
  }
}

TEST(PlacementPatterns, MediumSpreadStepsFromTheLeastFilledShelf) {
  // The scripted source holds the step at its top; keys are length + value.
  struct Case {
    int shelves;
    std::vector<int> want;
  };
  // The largest step grows with the board: 1 for four shelves, 2 for twelve, 3 for sixteen.
  const Case cases[] = {{4, {0, 1, 2}}, {16, {0, 3, 6}}, {12, {0, 2, 4}}};
  for (const Case& c : cases) {
    const auto shelves = Shelves(std::vector<int>(c.shelves, 0));
    // One value goes to each shelf's key, in shelf order, and the two 0.9 added after them send
    // both steps upward.
    std::vector<float> values(c.shelves, 0.0f);
    values.push_back(0.9f);
    values.push_back(0.9f);
    auto script = Script({99, 99}, values);
    EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::MediumSpread), c.want) << c.shelves;
  }
  // The least filled shelf starts; equal keys keep the first.
  const auto shelves = Shelves({3, 1, 2, 1, 4, 4, 4, 4});
  // Shelves 1 and 3 tie at 1.5 and the first is kept. The closing zeros step downward: to shelf 0,
  // then, with nothing lower left, to the nearest unused shelf, 2.
  auto script = Script({0, 0}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f});
  EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::LongSpreadLite),
            (std::vector<int>{1, 0, 2}));
}

TEST(PlacementPatterns, LongSpreadFavoursShelvesFarFromItsAim) {
  // Shelf 0 has the smallest key; the aim 2 scores shelf 11 highest (the
  // distance term is added), then from 11 the aim stays 11 and shelf 2 wins.
  const auto shelves = Shelves(std::vector<int>(12, 0));
  std::vector<float> values{0.0f};
  values.insert(values.end(), 11, 1.0f);
  auto script = Script({2, 2}, values);
  EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::LongSpread),
            (std::vector<int>{0, 11, 2}));
}

TEST(PlacementPatterns, LongSpreadWithOneSourceShelfRepeatsIt) {
  const auto shelves = Shelves({0, 6, 6, 6});
  auto script = Script({});
  // The result has one entry here, not three, so a caller has to go by its size.
  EXPECT_EQ(PlacementPatterns(shelves).ChooseShelvesForPattern(PatternType::LongSpread), (std::vector<int>{0}));
}

TEST(PlacementPatterns, DepthTable) {
  struct Case {
    PatternType pattern;
    int length;
    int lowest, highest;
  };
  // Short lists squeeze the range: LongSpread draws 3 to 7 on ten items but only 2 on two. A depth
  // equal to the length means the place after the last item. An empty list gives 0, even for
  // ShortSpreadPlus, which otherwise starts at 1.
  const Case cases[] = {
      {PatternType::Cluster, 10, 0, 1},          {PatternType::ClusterPlus, 10, 0, 2},
      {PatternType::ClusterPlus, 20, 0, 3},      {PatternType::ClusterPlus, 3, 0, 0},
      {PatternType::ShortSpread, 10, 0, 2},      {PatternType::ShortSpreadPlus, 10, 1, 2},
      {PatternType::ShortSpreadPlus, 3, 1, 1},   {PatternType::ShortSpreadPlus, 0, 0, 0},
      {PatternType::ShortSpreadPlus, 16, 1, 3},  {PatternType::MediumSpread, 10, 0, 3},
      {PatternType::MediumSpread, 2, 0, 2},      {PatternType::LongSpreadLite, 10, 1, 4},
      {PatternType::LongSpread, 10, 3, 7},       {PatternType::LongSpread, 2, 2, 2},
  };
  for (const Case& c : cases) {
    const auto shelves = Shelves({c.length});
    const PlacementPatterns patterns(shelves);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.pattern) << " on " << c.length);
    {
      // The source holds a scripted number inside the range asked for, so -100 shows the lowest
      // depth and 100 the highest, both inclusive.
      auto script = Script({-100});
      EXPECT_EQ(patterns.ChooseDepthIndexForPattern(c.pattern, 0), c.lowest);
    }
    {
      auto script = Script({100});
      EXPECT_EQ(patterns.ChooseDepthIndexForPattern(c.pattern, 0), c.highest);
    }
  }
}

TEST(PlacementPatterns, DepthOffTheBoardIsZeroWithoutADraw) {
  const auto shelves = Shelves({9, 9});
  // Both numbers must stay unused: a draw for an index off the board would shift the random
  // sequence for everything after it.
  auto* source = new engine::ScriptedRandom({5, 5});
  ScopedSource script{std::unique_ptr<engine::RandomSource>(source)};
  const PlacementPatterns patterns(shelves);
  EXPECT_EQ(patterns.ChooseDepthIndexForPattern(PatternType::LongSpread, -1), 0);
  EXPECT_EQ(patterns.ChooseDepthIndexForPattern(PatternType::LongSpread, 2), 0);
  EXPECT_EQ(source->IntsUsed(), 0u);
}

}  // namespace
}  // namespace board
