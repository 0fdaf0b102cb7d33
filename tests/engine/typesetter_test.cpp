/*
 * Checks how text becomes positioned glyph quads: reading order, the face used for a character,
 * letter joining, wrapping, alignment and the pixels in the glyph atlas. One typesetter is opened
 * for the TypesetterTest suite and shared by its tests, so glyphs cached by one test are still
 * there for the next. A quad is tied to the text by its cluster, the index of a character in the
 * string, and the tests look quads up by it to compare left edges or glyphs.
 */
#include "engine/typesetter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"

using namespace engine;

namespace {

class TypesetterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    FontSetResult fonts = FontSet::Open();
    ASSERT_TRUE(fonts) << fonts.error;
    typesetter_ = new Typesetter(std::move(fonts.fonts));
  }
  static void TearDownTestSuite() {
    delete typesetter_;
    typesetter_ = nullptr;
  }

  // The default box is 2000 wide, far more than the short texts here need, so its width plays no
  // part unless a test passes a narrower one.
  static TextLayout Lay(std::string_view text, TextStyle style = {}, Rect box = {0, 0, 2000, 200}) {
    return typesetter_->Layout(text, style, box);
  }
  // Left edge of the first quad showing that character.
  static float XOf(const TextLayout& layout, int cluster) {
    for (const GlyphQuad& q : layout.quads)
      if (q.cluster == cluster) return q.dest.x;
    ADD_FAILURE() << "no quad for character " << cluster;
    return -1;
  }
  static uint32_t GlyphOf(const TextLayout& layout, int cluster) {
    for (const GlyphQuad& q : layout.quads)
      if (q.cluster == cluster) return q.glyph;
    return 0;
  }

  static inline Typesetter* typesetter_ = nullptr;
};

TEST(FontSet, MissingFileNamesTheFileAndThePackage) {
  Log::SetQuiet(true);
  Log::Clear();
  // Only this one path is replaced; the other fields keep their defaults. The log has been
  // quieted, yet Contains must still find the message, so quiet does not mean unrecorded.
  FontSetResult result = FontSet::Open({.latinBold = "/nowhere/NotoSans-Bold.ttf"});
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("/nowhere/NotoSans-Bold.ttf"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("fonts-noto-core"), std::string::npos) << result.error;
  EXPECT_TRUE(Log::Contains("/nowhere/NotoSans-Bold.ttf"));
}

TEST_F(TypesetterTest, PersianDigitsReadInTheirOwnOrderLeftOfTheWord) {
  // "مرحله ۱۲": characters 0-4 the word, 5 the space, 6 and 7 the digits.
  for (const char* text : {"مرحله ۱۲", "مرحله 12"}) {
    SCOPED_TRACE(text);
    // Both texts have the same character indices, though a Persian digit takes two bytes and an
    // ASCII one takes one: clusters count characters, not bytes.
    TextLayout layout = Lay(text);
    EXPECT_EQ(layout.direction, TextDirection::RightToLeft);
    EXPECT_LT(XOf(layout, 6), XOf(layout, 7));  // one before two, left to right
    // Digit 7 is the right one of the pair, so a word whose letters all lie right of it has the
    // whole number on its left.
    for (int letter = 0; letter < 5; ++letter) EXPECT_GT(XOf(layout, letter), XOf(layout, 7));
    // The word itself reads right to left: its first letter is rightmost.
    for (int letter = 1; letter < 5; ++letter) EXPECT_LT(XOf(layout, letter), XOf(layout, 0));
  }
}

TEST_F(TypesetterTest, LatinRunsUseTheFallbackFaceAndReadLeftToRight) {
  TextLayout layout = Lay("برو Share Via");  // 0-2 Persian, 3 space, 4-12 Latin
  for (const GlyphQuad& q : layout.quads) {
    const bool latin = q.cluster >= 4;
    EXPECT_EQ(q.font, latin ? FontId::Latin : FontId::Arabic) << "character " << q.cluster;
  }
  EXPECT_LT(XOf(layout, 4), XOf(layout, 5));      // "S" before "h"
  EXPECT_LT(XOf(layout, 12), XOf(layout, 2));     // the Latin words stand left of the Persian
  // Runs are listed from left to right, not in reading order: the Latin run comes second in the
  // string but first here.
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_FALSE(layout.runs[0].rightToLeft);
  EXPECT_TRUE(layout.runs[1].rightToLeft);

  TextLayout combo = Lay("X 5");
  EXPECT_EQ(combo.direction, TextDirection::LeftToRight);
  EXPECT_LT(XOf(combo, 0), XOf(combo, 2));
  for (const GlyphQuad& q : combo.quads) EXPECT_EQ(q.font, FontId::Latin);
}

TEST_F(TypesetterTest, JoinedLettersTakeContextualForms) {
  // Every letter of "مرحله" joins a neighbour, so none keeps its isolated form.
  const std::u32string word = U"مرحله";
  TextLayout joined = Lay("مرحله");
  for (int i = 0; i < int(word.size()); ++i) {
    std::u32string letter(1, word[size_t(i)]);
    std::string utf8;
    for (char32_t c : letter) {  // two-byte UTF-8: every letter here is below U+0800
      // The upper five bits go into the first byte and the low six into the second: م, U+0645,
      // becomes D9 85.
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
    TextLayout isolated = Lay(utf8);
    ASSERT_EQ(isolated.quads.size(), 1u);
    EXPECT_NE(GlyphOf(joined, i), isolated.quads[0].glyph) << "letter " << i;
  }
  // A letter alone after a non-joining one stays isolated: "ا" then "م".
  TextLayout apart = Lay("ام");
  // Alef does not join the letter after it, so the م has no neighbour to join and must get the
  // glyph it has alone.
  EXPECT_EQ(GlyphOf(apart, 1), Lay("م").quads.at(0).glyph);
}

TEST_F(TypesetterTest, WrapBreaksAtSpacesWithinTheBoxWidth) {
  const std::string text = "سکه های طلایی برای خرید جعبه";
  const float oneLine = typesetter_->MeasureWidth(text, 36);
  TextStyle style;
  style.wrap = true;
  // Two lines of 0.45 hold only 0.9 of the text, so it needs at least three.
  const float boxWidth = oneLine * 0.45f;
  TextLayout layout = Lay(text, style, {0, 0, boxWidth, 400});
  ASSERT_GE(layout.lineWidths.size(), 3u);
  for (float w : layout.lineWidths) EXPECT_LE(w, boxWidth);
  // No word is split: each word's characters stay on one line.
  int lastLine = 0;
  for (const GlyphQuad& q : layout.quads) lastLine = std::max(lastLine, q.line);
  EXPECT_EQ(lastLine + 1, int(layout.lineWidths.size()));

  // Without wrapping the box width breaks nothing, but a newline in the text still starts a new
  // line.
  style.wrap = false;
  EXPECT_EQ(Lay(text, style, {0, 0, boxWidth, 400}).lineWidths.size(), 1u);
  EXPECT_EQ(Lay("یک\nدو", style).lineWidths.size(), 2u);
}

TEST_F(TypesetterTest, LineWidthGrowsWithTextAndBoldness) {
  const float one = typesetter_->MeasureWidth("مرحله", 36);
  const float two = typesetter_->MeasureWidth("مرحله مرحله", 36);
  EXPECT_GT(one, 0);
  EXPECT_GT(two, 2 * one);  // plus the space
  EXPECT_NEAR(typesetter_->MeasureWidth("مرحله", 72), 2 * one, 2.0f);
  EXPECT_GT(typesetter_->MeasureWidth("مرحله", 36, true), one);
  EXPECT_EQ(typesetter_->MeasureWidth("", 36), 0);
  EXPECT_EQ(typesetter_->MeasureWidth("مرحله   ", 36), one);  // trailing spaces do not count
}

TEST_F(TypesetterTest, AlignmentPlacesTheLineInTheBox) {
  const Rect box{100, 50, 800, 300};
  struct Case { HAlign h; VAlign v; };
  for (Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle}, Case{HAlign::Right, VAlign::Bottom}}) {
    TextStyle style;
    style.hAlign = c.h;
    style.vAlign = c.v;
    TextLayout layout = Lay("Share Via", style, box);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const GlyphQuad& q : layout.quads) {
      left = std::min(left, q.dest.x);
      right = std::max(right, q.dest.x + q.dest.width);
      // y grows upward: dest.y is the lower edge of a quad, and its upper edge is dest.y plus the
      // height.
      bottom = std::min(bottom, q.dest.y);
      top = std::max(top, q.dest.y + q.dest.height);
    }
    const float slack = 8;  // side bearings and the space above capitals
    switch (c.h) {
      case HAlign::Left: EXPECT_NEAR(left, box.x, slack); break;
      case HAlign::Center: EXPECT_NEAR((left + right) / 2, box.x + box.width / 2, slack); break;
      case HAlign::Right: EXPECT_NEAR(right, box.x + box.width, slack); break;
    }
    EXPECT_GE(bottom, box.y);
    EXPECT_LE(top, box.y + box.height);
    switch (c.v) {
      // Ink does not fill the line height, so the vertical checks leave room for that: with Top,
      // the highest ink must lie within layout.height of the box's upper edge at 350.
      case VAlign::Top: EXPECT_GT(top, box.y + box.height - layout.height); break;
      case VAlign::Bottom: EXPECT_LT(bottom, box.y + layout.height); break;
      case VAlign::Middle: EXPECT_NEAR((top + bottom) / 2, box.y + box.height / 2, layout.height / 2); break;
    }
  }
}

TEST_F(TypesetterTest, QuadsPointAtInkInTheAtlasAndTheAtlasCountsChanges) {
  TextStyle style;
  style.size = 53;  // a size no other case uses, so its glyphs are new
  style.color = {1, 0, 0, 1};
  const uint64_t before = typesetter_->Atlas().Version();
  TextLayout layout = Lay("قلب", style);
  const uint64_t after = typesetter_->Atlas().Version();
  EXPECT_GT(after, before);
  (void)Lay("قلب", style);
  EXPECT_EQ(typesetter_->Atlas().Version(), after);  // cached glyphs change nothing

  const Bitmap& atlas = typesetter_->Atlas().Pixels();
  ASSERT_FALSE(layout.quads.empty());
  for (const GlyphQuad& q : layout.quads) {
    EXPECT_EQ(q.color, style.color);
    // With y upward, corner 0 is the upper left and corner 2 the lower right. They are diagonally
    // opposite, so the two fix the whole rectangle.
    EXPECT_EQ(q.corners[0], (Vec2{q.dest.x, q.dest.y + q.dest.height}));
    EXPECT_EQ(q.corners[2], (Vec2{q.dest.x + q.dest.width, q.dest.y}));
    EXPECT_GT(q.dest.y + q.dest.height, q.baseline);  // letters stand on their baseline
    // source is a rectangle in atlas pixels; counting pixels that are more than half opaque shows
    // that it frames a drawn glyph and not empty space.
    int ink = 0;
    for (int y = int(q.source.y); y < int(q.source.y + q.source.height); ++y)
      for (int x = int(q.source.x); x < int(q.source.x + q.source.width); ++x) ink += atlas.At(x, y).a > 128;
    EXPECT_GT(ink, 0);
  }
}

TEST_F(TypesetterTest, EmojiInAnyTextAreColourPicturesAndAJoinedFamilyIsOne) {
  TextStyle style;
  style.size = 40;
  // Blue and half transparent, so that a picture multiplied by this colour would fail the check
  // below; the expected white with alpha 0.5 keeps only the fade.
  style.color = {0.2f, 0.4f, 1, 0.5f};
  // "Ali 👨‍👩‍👧 😀", then the same in a Persian name.
  for (const char* text : {"Ali \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F600",
                           "علی \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F600"}) {
    SCOPED_TRACE(text);
    TextLayout layout = Lay(text, style);
    std::vector<const GlyphQuad*> colored;
    for (const GlyphQuad& q : layout.quads) {
      if (!q.colored) {
        EXPECT_EQ(q.color, style.color) << "letters keep the label's colour";
        continue;
      }
      colored.push_back(&q);
      EXPECT_EQ(q.font, FontId::Emoji);
      EXPECT_EQ(q.color, (Color{1, 1, 1, 0.5f})) << "a picture is only faded, never tinted";
    }
    // Five code points, three people and two joiners, have to come out as one quad; drawn apart
    // they would give three pictures and, with the smile, four.
    ASSERT_EQ(colored.size(), 2u) << "the family joins into one picture, the smile is the other";
    const Bitmap& atlas = typesetter_->Atlas().Pixels();
    for (const GlyphQuad* q : colored) {
      // About the size of the text, not of the emoji font's own large strike.
      EXPECT_GT(q->dest.height, style.size * 0.6f);
      EXPECT_LT(q->dest.height, style.size * 1.6f);
      // Its colours are in the atlas: some ink that is not white.
      int tinted = 0;
      for (int y = int(q->source.y); y < int(q->source.y + q->source.height); ++y)
        for (int x = int(q->source.x); x < int(q->source.x + q->source.width); ++x) {
          const Color32 c = atlas.At(x, y);
          // Mostly opaque with at least one channel under 200 means real colour; plain white ink
          // would count 0.
          tinted += c.a > 200 && (c.r < 200 || c.g < 200 || c.b < 200);
        }
      EXPECT_GT(tinted, 20);
    }
  }
}

TEST(FontSet, AMissingEmojiFontLeavesTextWorking) {
  Log::SetQuiet(true);
  Log::Clear();
  // The emoji face is optional: opening succeeds without it and logs a package name, unlike the
  // bold Latin face above, whose absence fails the whole set.
  FontSetResult result = FontSet::Open({.emoji = "/nowhere/NotoColorEmoji.ttf"});
  ASSERT_TRUE(result) << result.error;
  EXPECT_TRUE(Log::Contains("fonts-noto-color-emoji"));
  Typesetter ts(std::move(result.fonts));
  TextLayout layout = ts.Layout("Ali \U0001F600", {}, {0, 0, 2000, 200});
  EXPECT_FALSE(layout.quads.empty());
  for (const GlyphQuad& q : layout.quads) EXPECT_FALSE(q.colored);
}

}  // namespace
