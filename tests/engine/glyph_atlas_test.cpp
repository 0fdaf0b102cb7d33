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
