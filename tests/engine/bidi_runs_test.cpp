#include "engine/bidi_runs.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The text of the runs in the order they are shown, each run between [].
std::u32string ShownRuns(const std::u32string& text) {
  BidiParagraph p = ResolveBidi(text);
  std::u32string shown;
  for (int i : VisualOrder(p.runs)) {
    shown += U'[';
    shown += text.substr(size_t(p.runs[i].start), size_t(p.runs[i].length));
    shown += U']';
  }
  return shown;
}
}  // namespace

TEST(BidiRuns, ParagraphDirectionComesFromTheFirstStrongLetter) {
  struct Case { std::u32string text; TextDirection direction; };
  const Case cases[] = {
      {U"مرحله ۱۲", TextDirection::RightToLeft},
      {U"۱۲ مرحله", TextDirection::RightToLeft},  // digits are not strong
      {U"X 5", TextDirection::LeftToRight},
      {U"Share Via", TextDirection::LeftToRight},
      {U"123", TextDirection::LeftToRight},
      {U"", TextDirection::LeftToRight},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveBidi(c.text).direction, c.direction);
}

TEST(BidiRuns, NumbersInsidePersianKeepTheirReadingOrder) {
  // Digits get an even level of their own, so they are never reversed.
  struct Case { std::u32string text; std::u32string shown; };
  const Case cases[] = {
      {U"مرحله ۱۲", U"[۱۲][مرحله ]"},
      {U"مرحله 12", U"[12][مرحله ]"},
      {U"سکه ۱۲۰ تا", U"[ تا][۱۲۰][سکه ]"},
      {U"برو Share Via", U"[Share Via][برو ]"},
      {U"X 5", U"[X 5]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownRuns(c.text), c.shown);
}

TEST(BidiRuns, VisualOrderReversesNestedLevels) {
  // An RTL paragraph (level 1) holding an LTR word (2) holding an RTL quote (3).
  std::vector<BidiRun> runs = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 2}, {4, 1, 1}};
  EXPECT_EQ(VisualOrder(runs), (std::vector<int>{4, 1, 2, 3, 0}));
  EXPECT_EQ(VisualOrder({{0, 3, 0}}), (std::vector<int>{0}));
  EXPECT_TRUE(VisualOrder({}).empty());
}

TEST(BidiRuns, DecodeUtf8ReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("a\xD9\x85"), U"aم");
  EXPECT_EQ(DecodeUtf8("a\xD9"), U"a\uFFFD");          // cut short
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFDb");       // never a lead byte
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}
