/*
 * Checks the pictures that ArtLibrary gives out by name: item pictures, drawn from an emoji font
 * or as plain discs, and shapes made in code. Pictures are judged by their pixels. Coarse colour
 * sketches are compared to see whether two items look alike, and the share of opaque pixels that
 * fit a colour rule shows whether a picture has its expected colours. Other tests cover caching,
 * sprites given out before they are painted, and fonts or names that do not exist. The log is
 * shared, so tests that search it clear it before they make their library.
 */
#include "engine/art.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/art_shapes.h"
#include "engine/bug.h"
#include "engine/log.h"

using namespace engine;

namespace {

// A coarse 6x6 colour sketch: what a player sees at a glance.
using Sketch = std::array<float, 6 * 6 * 3>;
// Averages colour times alpha over each cell. The sum is divided by the cell's pixel count, not by
// its alpha, so see-through pixels count as black and the outline shapes the sketch too: a cell
// half covered with red 200 gives 100.
Sketch SketchOf(const Bitmap& bm) {
  Sketch s{};
  std::array<float, 36> weight{};
  for (int y = 0; y < bm.height; ++y)
    for (int x = 0; x < bm.width; ++x) {
      Color32 c = bm.At(x, y);
      // Integer division spreads the pixels over cells 0 to 5 in each direction. In a width of
      // 128, x = 21 gives 126 / 128 = 0, x = 22 gives 132 / 128 = 1 and x = 127 gives 5.
      int cell = (y * 6 / bm.height) * 6 + x * 6 / bm.width;
      float a = c.a / 255.0f;
      s[cell * 3] += c.r * a; s[cell * 3 + 1] += c.g * a; s[cell * 3 + 2] += c.b * a;
      // Each cell needs at least one pixel for the division below, so a bitmap must be at least 6
      // pixels wide and high.
      weight[cell] += 1;
    }
  for (int i = 0; i < 36; ++i)
    for (int k = 0; k < 3; ++k) s[i * 3 + k] /= weight[i];
  return s;
}

// Root of the mean squared difference over the 108 values, on the 0 to 255 scale: two sketches
// that differ by 8 in each value are 8 apart.
float Distance(const Sketch& a, const Sketch& b) {
  float d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(d / float(a.size()));
}

// Soft edges with alpha below 255 do not count as matches, yet the share is taken of the whole
// bitmap, see-through parts included. 3000 matching pixels in a 100 by 100 picture give 0.3.
float OpaqueShare(const Bitmap& bm, bool (*match)(Color32)) {
  int n = 0;
  for (int y = 0; y < bm.height; ++y)
    for (int x = 0; x < bm.width; ++x) {
      Color32 c = bm.At(x, y);
      n += c.a == 255 && match(c);
    }
  return float(n) / float(bm.width * bm.height);
}

}  // namespace

// Distinct and readable with the emoji font and without it (the discs).
class ArtItems : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtItems, EveryItemKindHasItsOwnOpaquePicture) {
  Log::SetQuiet(true);
  ArtLibrary art(GetParam());
  ASSERT_GE(kItemPictureCount, 84);
  std::vector<Sketch> sketches;
  for (int i = 0; i < kItemPictureCount; ++i) {
    const Bitmap& bm = art.Get("item_" + std::to_string(i));
    ASSERT_FALSE(bm.Empty()) << i;
    // Enough fully opaque pixels for a dominant-colour reading.
    EXPECT_GT(OpaqueShare(bm, [](Color32) { return true; }), 0.2f) << "item_" << i;
    sketches.push_back(SketchOf(bm));
  }
  // Compares each pair once; 84 pictures make 84 * 83 / 2 = 3486 pairs.
  for (size_t i = 0; i < sketches.size(); ++i)
    for (size_t j = i + 1; j < sketches.size(); ++j)
      EXPECT_GT(Distance(sketches[i], sketches[j]), 8.0f) << "item_" << i << " looks like item_" << j;
}

// The second path does not exist, which forces the discs; they have to pass the same checks as the
// emoji.
INSTANTIATE_TEST_SUITE_P(Fonts, ArtItems,
                         ::testing::Values("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "/nowhere/Emoji.ttf"),
                         [](const auto& info) { return info.index == 0 ? "Emoji" : "NoEmojiFont"; });

TEST(Art, MissingEmojiFontIsReportedWithItsPackage) {
  Log::SetQuiet(true);
  Log::Clear();
  ArtLibrary art("/nowhere/Emoji.ttf");
  EXPECT_FALSE(art.Get("item_3").Empty());
  (void)art.Get("item_4");
  int reports = 0;
  // Each line that names the missing path adds 1. Two pictures were asked for, so a report per
  // picture would give 2.
  for (const LogLine& line : Log::Lines()) reports += line.text.find("/nowhere/Emoji.ttf") != std::string::npos;
  EXPECT_EQ(reports, 1);  // once, not per picture
  EXPECT_TRUE(Log::Contains("fonts-noto-color-emoji"));
}

TEST(Art, PicturesShowTheirColoursTheRightWayRound) {
  // Colour channels of the emoji strike and the shapes: a swapped channel
  // turns the apple blue and the heart into a blue blob.
  struct Case { const char* name; bool (*match)(Color32); float share; };
  // The rules mostly compare channels by a margin. With red and blue swapped, the apple would fail
  // c.r > c.b + 80. Each share is the least part of the whole bitmap that must fit the rule.
  const Case cases[] = {
      {"item_0", [](Color32 c) { return c.r > c.b + 80 && c.r > c.g + 60; }, 0.2f},               // red apple
      {"item_1", [](Color32 c) { return c.r > 180 && c.g > 150 && c.b < 110; }, 0.1f},            // banana
      {"coin", [](Color32 c) { return c.r > 200 && c.g > 140 && c.b < 120; }, 0.3f},
      {"heart", [](Color32 c) { return c.r > 180 && c.g < 80 && c.b < 110; }, 0.3f},
      {"gem", [](Color32 c) { return c.g > c.r + 40 && c.g > c.b + 30; }, 0.25f},
      {"cube", [](Color32 c) { return c.b > c.r + 60; }, 0.3f},
      {"freeze", [](Color32 c) { return c.b > 200 && c.r < 180; }, 0.05f},
      {"panel", [](Color32 c) { return c.r > 240 && c.g > 230; }, 0.6f},
  };
  ArtLibrary art;
  for (const Case& c : cases) EXPECT_GT(OpaqueShare(art.Get(c.name), c.match), c.share) << c.name;
}

TEST(Art, ShapesAreMadeOnceAndKeptApart) {
  ArtLibrary art;
  std::vector<std::string> names = ArtLibrary::Names();
  for (const char* needed : {"coin", "gem", "cube", "heart", "clock", "magnet", "wand", "shuffle", "freeze", "lock",
                             "chain", "glass_shard", "panel", "button", "shelf", "basket", "hand", "hand_swipe",
                             "hand_tap"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  // The guiding hand's idle, swipe and press pictures can be told apart.
  EXPECT_NE(art.Get("hand").rgba, art.Get("hand_swipe").rgba);
  EXPECT_NE(art.Get("hand").rgba, art.Get("hand_tap").rgba);
  EXPECT_NE(art.Get("hand_swipe").rgba, art.Get("hand_tap").rgba);
  const Bitmap& first = art.Get("coin");
  EXPECT_EQ(&art.Get("coin"), &first);  // cached, never redrawn
  // The shared library behind Art::Get has to keep its pictures too, not just a library made by
  // hand.
  EXPECT_EQ(&Art::Get("lock"), &Art::Get("lock"));
  for (const std::string& name : names) {
    EXPECT_TRUE(art.Has(name)) << name;
    EXPECT_FALSE(art.Get(name).Empty()) << name;
  }
  // Items are numbered from 0, so the count itself is the first number without a picture.
  EXPECT_FALSE(art.Has("item_" + std::to_string(kItemPictureCount)));
  EXPECT_FALSE(art.Has("item_x"));
  EXPECT_FALSE(art.Has("coins"));
}

TEST(Art, AShapeAskedForAsASpriteIsPaintedLaterAsTheSameOnePicture) {
  // Shapes only: a picture asked for as a sprite before Get() made it.
  ArtLibrary art;
  for (const std::string& name : {std::string("coin"), std::string("button"), std::string("shelf"), std::string("white")}) {
    // Asked for before Get, so the sprite may hold a bitmap whose pixels are still being painted.
    const Sprite sprite = art.Picture(name);
    // Drawn separately and directly, as the measure for both the early size and the finished
    // pixels.
    const Bitmap reference = MakeShape(name);
    ASSERT_TRUE(sprite.bitmap) << name;
    // The size is known before the pixels are painted.
    EXPECT_EQ(sprite.bitmap->width, reference.width) << name;
    EXPECT_EQ(sprite.bitmap->height, reference.height) << name;
    const Bitmap& got = art.Get(name);  // waits for the worker
    // The worker must paint into the bitmap the sprite already holds. With a second bitmap,
    // sprites taken early would never show the picture.
    EXPECT_EQ(&got, sprite.bitmap.get()) << name;
    EXPECT_EQ(got.rgba, reference.rgba) << name;
    EXPECT_EQ(art.Picture(name).bitmap.get(), &got) << name;
  }
  // Every shape's size is known without drawing it.
  for (const std::string& name : ShapeNames()) {
    const Bitmap made = MakeShape(name);
    EXPECT_EQ(ShapeSize(name), std::make_pair(made.width, made.height)) << name;
  }
  // An unknown name gives a size of 0 by 0, which no real shape may have.
  EXPECT_EQ(ShapeSize("coins"), std::make_pair(0, 0));
}

TEST(Art, UnknownNameIsReportedAndGivesAVisibleStandIn) {
  Bug::ScopedNonFatal nonFatal;
  Log::SetQuiet(true);
  Log::Clear();
  ArtLibrary art;
  const Bitmap& bm = art.Get("coins");
  ASSERT_FALSE(bm.Empty());
  EXPECT_EQ(bm.At(bm.width / 2, bm.height / 2), (Color32{255, 0, 255, 255}));
  EXPECT_TRUE(Log::Contains("coins"));
}
