/*
 * Splits UTF-32 text into the characters a reader sees and cuts it to a length without breaking
 * one, with positions counted in code points.
 */
#include "engine/graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Split {
  const char* name;
  std::u32string text;
  // Holds the start of each cluster and the end of the text, so empty text still has the one bound
  // 0.
  std::vector<size_t> bounds;
};
void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }
class GraphemeTest : public ::testing::TestWithParam<Split> {};

TEST_P(GraphemeTest, ACharacterWithWhatJoinsItIsOneCluster) {
  EXPECT_EQ(GraphemeBoundaries(GetParam().text), GetParam().bounds);
}

// The family is four people and three joiners, seven code points from 1 to 8.
INSTANTIATE_TEST_SUITE_P(
    Texts, GraphemeTest,
    ::testing::Values(Split{"empty", U"", {0}}, Split{"letters", U"abc", {0, 1, 2, 3}},
                      Split{"family of four", U"a\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466b",
                            {0, 1, 8, 9}},
                      Split{"letter and accent", U"e\u0301x", {0, 2, 3}},
                      Split{"flag", U"\U0001F1EE\U0001F1F7!", {0, 2, 3}},
                      Split{"skin tone", U"\U0001F44D\U0001F3FD", {0, 2}},
                      Split{"Persian with a vowel mark", U"\u0628\u064E\u0627", {0, 2, 3}}));

TEST(GraphemeCut, ACutNeverSplitsACharacter) {
  const std::u32string family = U"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::u32string text = U"abcd" + family;  // 4 + 5 code points
  // The family fills 4 to 9, so a cut at 8 falls back to 4.
  EXPECT_EQ(CutAtGrapheme(text, 9), text);
  EXPECT_EQ(CutAtGrapheme(text, 8), U"abcd");
  EXPECT_EQ(CutAtGrapheme(text, 3), U"abc");
  EXPECT_EQ(CutAtGrapheme(U"", 3), U"");
}

}  // namespace
