#include "board/average_color.h"

#include <gtest/gtest.h>

#include <vector>

namespace board {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::Color32;

// A one-row picture of the given pixels, row 0 first.
Bitmap Row(const std::vector<Color32>& pixels) {
  Bitmap b(int(pixels.size()), 1);
  for (size_t i = 0; i < pixels.size(); ++i) b.Set(int(i), 0, pixels[i]);
  return b;
}

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-3);
  EXPECT_NEAR(got.g, want.g, 1e-3);
  EXPECT_NEAR(got.b, want.b, 1e-3);
  EXPECT_NEAR(got.a, want.a, 1e-3);
}

Color Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color32 kMutedRed{100, 50, 50, 255};  // saturation 0.5, value 0.39
const Color kMutedRedBoosted = Bytes(120, 30, 30);  // saturation 0.75, value 0.47

TEST(AverageColor, NothingCountedGivesWhite) {
  struct Case { const char* name; Bitmap picture; };
  const Case cases[] = {
      {"fully transparent", Bitmap(8, 8, {200, 0, 0, 0})},
      {"just below half alpha", Bitmap(4, 4, {200, 0, 0, 127})},
      {"grey", Bitmap(4, 4, {128, 128, 128, 255})},
      {"near black", Bitmap(4, 4, {30, 0, 0, 255})},
      {"washed out", Bitmap(4, 4, {255, 230, 230, 255})},
      {"empty picture", Bitmap()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectColor(GetAverageColor(c.picture, 2000, 128), kWhite);
  }
}

TEST(AverageColor, OneStrongColourIsBoosted) {
  struct Case { const char* name; Color32 pixel; Color want; };
  const Case cases[] = {
      {"saturation and value raised", kMutedRed, kMutedRedBoosted},
      {"value capped at 1", {0, 230, 0, 255}, {0, 1, 0, 1}},
      {"already full", {255, 0, 0, 255}, {1, 0, 0, 1}},
      {"half alpha counts, result is opaque", {100, 50, 50, 128}, kMutedRedBoosted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectColor(GetAverageColor(Bitmap(16, 16, c.pixel), 2000, 128), c.want);
  }
}

TEST(AverageColor, FullestBucketWinsAndTiesGoToTheFirst) {
  const Color32 green{0, 200, 0, 255};
  const Color greenBoosted{0, 240 / 255.0f, 0, 1};
  ExpectColor(GetAverageColor(Row({kMutedRed, green, green, kMutedRed, green}), 2000, 128), greenBoosted);
  ExpectColor(GetAverageColor(Row({kMutedRed, green, green, kMutedRed}), 2000, 128), kMutedRedBoosted);
  // Skipped pixels neither count nor make a bucket first.
  ExpectColor(GetAverageColor(Row({{0, 0, 0, 0}, green, kMutedRed, kMutedRed, green}), 2000, 128), greenBoosted);
}

TEST(AverageColor, EveryBucketWithOneSampleStillGivesAColour) {
  const Bitmap picture = Row({kMutedRed, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}});
  ExpectColor(GetAverageColor(picture, 2000, 128), kMutedRedBoosted);
}

TEST(AverageColor, SamplesEvenlySpacedPixels) {
  // 10,000 pixels and 2000 samples: only every fifth pixel is visited, so
  // the rare colour on those pixels wins over the common one between them.
  Bitmap picture(100, 100, {0, 200, 0, 255});
  for (int i = 0; i < 10000; i += 5) picture.Set(i % 100, i / 100, kMutedRed);
  ExpectColor(GetAverageColor(picture, 2000, 128), kMutedRedBoosted);
  // With more samples than pixels every pixel is visited.
  ExpectColor(GetAverageColor(picture, 20000, 128), {0, 240 / 255.0f, 0, 1});
}

TEST(AverageColor, OverlappingKeysShareABucket) {
  // At 128 levels red 200 and green 0 / blue 129 quantise to (99, 0, 64), and
  // green 3 / blue 0 to (99, 1, 0): different colours, one key. Together they
  // outnumber the three blue pixels.
  const Color32 a{200, 0, 129, 255};
  const Color32 b{200, 3, 0, 255};
  const Color32 blue{0, 0, 200, 255};
  const Color shared = GetAverageColor(Row({blue, a, b, blue, a, b, blue}), 2000, 128);
  // The mean of a and b, (200, 1.5, 64.5), boosted to full saturation and value x1.2.
  ExpectColor(shared, {0.9412f, 0.0f, 0.2987f, 1});
  // At 64 levels the fields do not overlap and the blue pixels win.
  ExpectColor(GetAverageColor(Row({blue, a, b, blue, a, b, blue}), 2000, 64), {0, 0, 240 / 255.0f, 1});
}

}  // namespace
}  // namespace board
