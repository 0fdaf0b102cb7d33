#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random::Range;

TEST(Random, IntegerDrawCoversAToBMinusOneAndCollapsesWhenEmpty) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Range(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(Range(5, 5), 5);
  EXPECT_EQ(Range(-2, -1), -2);
}

TEST(Random, ValueIncludesBothEnds) {
  // Scripted extremes pass straight through; the real source stays in [0, 1].
  {
    engine::Random::ScopedSource s(std::make_unique<engine::ScriptedRandom>(std::vector<int>{}, std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(engine::Random::Value(), 0.0f);
    EXPECT_EQ(engine::Random::Range(2.0f, 4.0f), 4.0f);
  }
  engine::Random::Seed(1);
  for (int i = 0; i < 10000; ++i) {
    float v = engine::Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

// The real generator reaches both ends: seeds whose first draw is the lowest
// and the highest 24-bit step; and a fixed seed keeps its draws, as seeded
// boards (--seed) rely on.
TEST(Random, TheRealGeneratorsValueHitsBothEndsAndKeepsItsSequence) {
  engine::Random::Seed(10483741);
  EXPECT_EQ(engine::Random::Value(), 0.0f);
  engine::Random::Seed(6789416);
  EXPECT_EQ(engine::Random::Value(), 1.0f);
  engine::Random::Seed(42);
  EXPECT_FLOAT_EQ(engine::Random::Value(), 0.761558294f);
  EXPECT_FLOAT_EQ(engine::Random::Value(), 0.418087274f);
  EXPECT_FLOAT_EQ(engine::Random::Value(), 0.448115498f);
}

TEST(Random, SameSeedSameDraws) {
  engine::Random::Seed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(Range(0, 1000));
  engine::Random::Seed(42);
  for (int i = 0; i < 20; ++i) b.push_back(Range(0, 1000));
  EXPECT_EQ(a, b);
}

TEST(Random, ShuffleSortsByKeysAndKeepsOrderOfEqualKeys) {
  // Keys 0.5, 0.1, 0.5, 0.0 -> order d, b, a, c (a before c: equal keys keep order).
  engine::Random::ScopedSource s(std::make_unique<engine::ScriptedRandom>(
      std::vector<int>{}, std::vector<float>{0.5f, 0.1f, 0.5f, 0.0f}));
  std::vector<char> items{'a', 'b', 'c', 'd'};
  engine::Random::Shuffle(items);
  EXPECT_EQ(items, (std::vector<char>{'d', 'b', 'a', 'c'}));
}
