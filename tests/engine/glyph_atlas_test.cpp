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

  // Growing moves no glyph but changes the size: nothing older than it goes by the log.
  uint64_t key = 3;
  while (atlas.Pixels().width == 64) atlas.Add(key++, pixels.data(), 5, 7, 5, 0, 0);
  EXPECT_GT(atlas.Edits().since, atlas.Version() - 1);
  EXPECT_EQ(atlas.Edits().boxes.size(), 1u) << "only the glyph that made it grow";
}

TEST(GlyphAtlas, TheLogKeepsItsRecentBoxesAndSaysHowFarBackItReaches) {
  GlyphAtlas atlas(4096);
  auto pixels = Coverage(2, 2, 50);
  for (uint64_t key = 1; key <= 3000; ++key) atlas.Add(key, pixels.data(), 2, 2, 2, 0, 0);
  const BitmapEdits& edits = atlas.Edits();
  ASSERT_FALSE(edits.boxes.empty());
  EXPECT_LT(edits.boxes.size(), 3000u);
  EXPECT_EQ(edits.boxes.back().version, atlas.Version());
  // Every version from `since` on has its box: the first kept is the one right after.
  EXPECT_EQ(edits.boxes.front().version, edits.since + 1);
  for (size_t i = 1; i < edits.boxes.size(); ++i) EXPECT_EQ(edits.boxes[i].version, edits.boxes[i - 1].version + 1);
}
