#include "engine/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;

namespace {
std::vector<uint8_t> Coverage(int w, int h, uint8_t value) { return std::vector<uint8_t>(size_t(w) * h, value); }
}  // namespace

TEST(GlyphAtlas, GrowingKeepsEverySlotAndItsPixels) {
  GlyphAtlas atlas(64);
  const uint64_t start = atlas.Version();
  for (uint64_t key = 1; key <= 60; ++key) {
    auto pixels = Coverage(12, 9, uint8_t(key * 4));
    atlas.Add(key, pixels.data(), 12, 9, 12, 1, 8);
  }
  EXPECT_GT(atlas.Pixels().width, 64);
  EXPECT_EQ(atlas.Version(), start + 60);
  EXPECT_EQ(atlas.Generation(), 0u);
  for (uint64_t key = 1; key <= 60; ++key) {
    const AtlasGlyph* g = atlas.Find(key);
    ASSERT_NE(g, nullptr) << key;
    EXPECT_EQ(g->bearingY, 8);
    for (int y = g->y; y < g->y + g->height; ++y)
      for (int x = g->x; x < g->x + g->width; ++x) ASSERT_EQ(atlas.Pixels().At(x, y).a, key * 4) << key;
  }
}

TEST(GlyphAtlas, SmallGlyphsFillTheRoomBesideATallOne) {
  // A row as tall as its tallest glyph would hold 4 of the 12 x 9 glyphs
  // beside the tall one and 4 under it, and grow at the ninth.
  GlyphAtlas atlas(64);
  auto tall = Coverage(10, 50, 255);
  atlas.Add(1, tall.data(), 10, 50, 10, 0, 0);
  auto small = Coverage(12, 9, 90);
  for (uint64_t key = 2; key <= 21; ++key) atlas.Add(key, small.data(), 12, 9, 12, 0, 0);
  EXPECT_EQ(atlas.Pixels().width, 64);
}

TEST(GlyphAtlas, GlyphsOfManySizesNeverOverlapAndKeepAClearEdge) {
  GlyphAtlas atlas(64);
  std::vector<std::vector<uint8_t>> shapes;
  uint32_t seed = 7;
  auto next = [&](int n) { return int((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  for (uint64_t key = 1; key <= 400; ++key) {
    const int w = 1 + next(40), h = 1 + next(60);
    auto pixels = Coverage(w, h, uint8_t(1 + key % 250));
    atlas.Add(key, pixels.data(), w, h, w, 0, 0);
  }
  ASSERT_EQ(atlas.Generation(), 0u);
  const Bitmap& px = atlas.Pixels();
  std::vector<int> owner(size_t(px.width) * px.height, 0);
  for (uint64_t key = 1; key <= 400; ++key) {
    const AtlasGlyph* g = atlas.Find(key);
    ASSERT_NE(g, nullptr);
    // One clear texel all round keeps bilinear sampling inside the glyph.
    ASSERT_GE(g->x, 1);
    ASSERT_GE(g->y, 1);
    ASSERT_LE(g->x + g->width, px.width - 1);
    ASSERT_LE(g->y + g->height, px.height - 1);
    for (int y = g->y - 1; y < g->y + g->height; ++y)
      for (int x = g->x - 1; x < g->x + g->width; ++x) {
        ASSERT_EQ(owner[size_t(y) * px.width + x], 0) << key << " overlaps " << owner[size_t(y) * px.width + x];
        owner[size_t(y) * px.width + x] = int(key);
      }
    for (int y = g->y; y < g->y + g->height; ++y)
      for (int x = g->x; x < g->x + g->width; ++x) ASSERT_EQ(px.At(x, y).a, 1 + key % 250) << key;
  }
}

TEST(GlyphAtlas, FullAtlasStartsAfreshAndSaysSo) {
  Log::SetQuiet(true);
  GlyphAtlas atlas(2048);
  auto big = Coverage(1000, 1000, 200);
  atlas.Add(1, big.data(), 1000, 1000, 1000, 0, 0);
  uint64_t key = 2;
  while (atlas.Generation() == 0 && key < 100) {
    atlas.Add(key, big.data(), 1000, 1000, 1000, 0, 0);
    ++key;
  }
  EXPECT_EQ(atlas.Generation(), 1u);
  EXPECT_EQ(atlas.Find(1), nullptr);        // lost with the old pixels
  EXPECT_NE(atlas.Find(key - 1), nullptr);  // the glyph that did not fit is in the new one
  EXPECT_LE(atlas.Pixels().width, 4096);
}

TEST(GlyphAtlas, EachGlyphLogsTheBoxItWroteUnderItsVersion) {
  GlyphAtlas atlas(64);
  EXPECT_TRUE(atlas.Edits().boxes.empty());
  EXPECT_LE(atlas.Edits().since, atlas.Version());
  auto pixels = Coverage(5, 7, 99);
  const AtlasGlyph& a = atlas.Add(1, pixels.data(), 5, 7, 5, 0, 0);
  const PixelBox first{a.x, a.y, a.x + 5, a.y + 7};
  const AtlasGlyph& b = atlas.Add(2, pixels.data(), 3, 4, 5, 0, 0);
  const PixelBox second{b.x, b.y, b.x + 3, b.y + 4};
  ASSERT_EQ(atlas.Edits().boxes.size(), 2u);
  EXPECT_EQ(atlas.Edits().boxes[0].box, first);
  EXPECT_EQ(atlas.Edits().boxes[1].box, second);
  EXPECT_EQ(atlas.Edits().boxes[1].version, atlas.Version());
  EXPECT_EQ(atlas.Edits().boxes[0].version, atlas.Version() - 1);

  // Growing moves no glyph: a copy made before it still goes by the log.
  const uint64_t beforeGrowing = atlas.Version();
  uint64_t key = 3;
  while (atlas.Pixels().width == 64) atlas.Add(key++, pixels.data(), 5, 7, 5, 0, 0);
  EXPECT_LE(atlas.Edits().since, beforeGrowing);
  EXPECT_EQ(atlas.Edits().boxes.size(), key - 1) << "every glyph's box, the one that made it grow too";
  EXPECT_EQ(atlas.Find(1)->x, first.x0);
  EXPECT_EQ(atlas.Find(1)->y, first.y0);
}

TEST(GlyphAtlas, TheLogKeepsItsRecentBoxesAndSaysHowFarBackItReaches) {
  GlyphAtlas atlas(256);  // room for all 3,000 without growing
  auto pixels = Coverage(2, 2, 50);
  for (uint64_t key = 1; key <= 3000; ++key) atlas.Add(key, pixels.data(), 2, 2, 2, 0, 0);
  ASSERT_EQ(atlas.Pixels().width, 256);
  const BitmapEdits& edits = atlas.Edits();
  ASSERT_FALSE(edits.boxes.empty());
  EXPECT_LT(edits.boxes.size(), 3000u);
  EXPECT_EQ(edits.boxes.back().version, atlas.Version());
  // Every version from `since` on has its box: the first kept is the one right after.
  EXPECT_EQ(edits.boxes.front().version, edits.since + 1);
  for (size_t i = 1; i < edits.boxes.size(); ++i) EXPECT_EQ(edits.boxes[i].version, edits.boxes[i - 1].version + 1);
}

TEST(GlyphAtlas, AnAtlasThatGrewStartsAfreshAtTheSizeOneFrameNeeds) {
  GlyphAtlas atlas(64);  // holds 24 glyphs of 12 x 9
  auto pixels = Coverage(12, 9, 70);
  uint64_t key = 1;
  auto frame = [&](int glyphs) {
    atlas.BeginFrame();
    for (int i = 0; i < glyphs; ++i) atlas.Add(key++, pixels.data(), 12, 9, 12, 0, 0);
  };
  // Screens come and go, ten new glyphs each: the fourth outgrows the atlas.
  for (int f = 0; f < 3; ++f) frame(10);
  EXPECT_EQ(atlas.Pixels().width, 128);
  const uint32_t generation = atlas.Generation();
  const uint64_t before = key - 1;

  frame(10);  // starts afresh first, then the frame's ten glyphs fit
  EXPECT_EQ(atlas.Pixels().width, 64);
  EXPECT_EQ(atlas.Generation(), generation + 1) << "layouts made before are stale";
  EXPECT_EQ(atlas.Find(before), nullptr);
  EXPECT_NE(atlas.Find(key - 1), nullptr);
  frame(0);
  EXPECT_EQ(atlas.Pixels().width, 64) << "nothing outgrew it: it stays";
  EXPECT_EQ(atlas.Generation(), generation + 1);

  // One frame that needs more than 64 square: it grows, starts afresh once,
  // grows again within that frame, and from then on keeps the size.
  frame(30);
  EXPECT_EQ(atlas.Pixels().width, 128);
  frame(30);
  EXPECT_EQ(atlas.Pixels().width, 128);
  const uint32_t settled = atlas.Generation();
  const uint64_t last = key - 1;
  frame(5);
  frame(0);
  EXPECT_EQ(atlas.Pixels().width, 128);
  EXPECT_EQ(atlas.Generation(), settled);
  EXPECT_NE(atlas.Find(last), nullptr);
}

TEST(GlyphAtlas, ASheddingFrameStartsAfreshAtTheSizeItHas) {
  GlyphAtlas atlas(64);
  auto pixels = Coverage(12, 9, 70);
  atlas.Add(1, pixels.data(), 12, 9, 12, 0, 0);
  atlas.BeginFrame();
  ASSERT_NE(atlas.Find(1), nullptr) << "a plain frame keeps every glyph";
  atlas.BeginFrame(/*shed=*/true);
  EXPECT_EQ(atlas.Find(1), nullptr);
  EXPECT_EQ(atlas.Generation(), 1u);
  EXPECT_EQ(atlas.Pixels().width, 64);
  EXPECT_EQ(atlas.Pixels().At(1, 1).a, 0);
}
