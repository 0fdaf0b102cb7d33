#include "engine/soft_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Color32 kBackground{0, 0, 0, 255};

// Texels a..h, four across and two down, each a distinct opaque colour.
Color32 Texel(char name) {
  const int i = name - 'a';
  return {uint8_t(40 + 50 * (i % 4)), uint8_t(60 + 100 * (i / 4)), 90, 255};
}

std::vector<uint8_t> Picture(bool clearD) {
  std::vector<uint8_t> rgba;
  for (char c : std::string("abcdefgh")) {
    const Color32 t = Texel(c);
    rgba.insert(rgba.end(), {t.r, t.g, t.b, uint8_t(clearD && c == 'd' ? 0 : 255)});
  }
  return rgba;
}

// The frame as rows of texel names, '.' where the background shows.
std::vector<std::string> Frame(const SoftRaster& raster) {
  const Bitmap b = raster.ToBitmap();
  std::vector<std::string> rows;
  for (int y = 0; y < b.height; ++y) {
    std::string row;
    for (int x = 0; x < b.width; ++x) {
      char name = '?';
      if (b.At(x, y) == kBackground) name = '.';
      for (char c : std::string("abcdefgh"))
        if (b.At(x, y) == Texel(c)) name = c;
      row += name;
    }
    rows.push_back(row);
  }
  return rows;
}

struct CopyCase {
  const char* name;
  Rect pixels;
  Rect uv;
  bool clipped;  // limited to columns 2 and 3
  std::vector<std::string> expected;
};

class SoftRasterCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SoftRasterCopy, PlacesEachTexelWhereItBelongs) {
  const CopyCase& c = GetParam();
  for (const bool clearD : {false, true}) {
    SCOPED_TRACE(clearD ? "with a clear texel" : "opaque");
    SoftTexture texture;
    const auto rgba = Picture(clearD);
    texture.Load(rgba.data(), 4, 2);
    SoftRaster raster(6, 3);
    raster.Clear(kBackground);
    const Rect clip{2, 0, 2, 3};
    if (c.clipped) raster.SetClip(&clip);
    raster.DrawRect(&texture, c.uv, c.pixels, {255, 255, 255, 255});
    std::vector<std::string> expected = c.expected;
    if (clearD)
      for (std::string& row : expected)
        for (char& ch : row) ch = ch == 'd' ? '.' : ch;
    EXPECT_EQ(Frame(raster), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, SoftRasterCopy,
    ::testing::Values(
        CopyCase{"Unscaled", {1, 1, 4, 2}, {0, 0, 1, 1}, false, {"......", ".abcd.", ".efgh."}},
        CopyCase{"PastTheLeftEdge", {-2, 0, 4, 2}, {0, 0, 1, 1}, false, {"cd....", "gh....", "......"}},
        CopyCase{"PastTheRightAndBottom", {4, 2, 4, 2}, {0, 0, 1, 1}, false, {"......", "......", "....ab"}},
        CopyCase{"Mirrored", {1, 0, 4, 2}, {1, 0, -1, 1}, false, {".dcba.", ".hgfe.", "......"}},
        CopyCase{"Upside down", {1, 0, 4, 2}, {0, 1, 1, -1}, false, {".efgh.", ".abcd.", "......"}},
        CopyCase{"Stretched", {0, 0, 8, 4}, {0, 0, 1, 1}, false, {"aabbcc", "aabbcc", "eeffgg"}},
        CopyCase{"PartOfThePicture", {0, 0, 2, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, false, {"gh....", "......", "......"}},
        CopyCase{"Clipped", {1, 0, 4, 2}, {0, 0, 1, 1}, true, {"..bc..", "..fg..", "......"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

TEST(SoftRasterTest, SmallerCopiesAverageTheirTexelsAndBlendPremultiplied) {
  // Black, red, green, blue, drawn into one pixel: the rounded mean of each channel.
  const std::vector<uint8_t> quad{0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  SoftTexture texture;
  texture.Load(quad.data(), 2, 2);
  SoftRaster raster(1, 1);
  raster.Clear(kBackground);
  raster.DrawRect(&texture, {0, 0, 1, 1}, {0, 0, 1, 1}, {255, 255, 255, 255});
  EXPECT_EQ(raster.ToBitmap().At(0, 0), (Color32{64, 64, 64, 255}));

  // Half-covering white over black lands half way.
  const std::vector<uint8_t> glass{255, 255, 255, 128};
  texture.Load(glass.data(), 1, 1);
  raster.DrawRect(&texture, {0, 0, 1, 1}, {0, 0, 1, 1}, {255, 255, 255, 255});
  const Color32 out = raster.ToBitmap().At(0, 0);
  EXPECT_NEAR(out.r, 64 + 96, 1);
  EXPECT_NEAR(out.a, 255, 1);
}

TEST(SoftRasterTest, ReloadingReplacesEveryCopyEvenAtANewSize) {
  SoftTexture texture;
  const Bitmap red(4, 4, {255, 0, 0, 255});
  texture.Load(red.rgba.data(), 4, 4);
  const Bitmap blue(2, 2, {0, 0, 255, 255});
  texture.Load(blue.rgba.data(), 2, 2);
  ASSERT_EQ(texture.levels.size(), 2u);
  for (const Rect px : {Rect{0, 0, 2, 2}, Rect{0, 0, 1, 1}}) {
    SoftRaster raster(2, 2);
    raster.Clear(kBackground);
    raster.DrawRect(&texture, {0, 0, 1, 1}, px, {255, 255, 255, 255});
    EXPECT_EQ(raster.ToBitmap().At(0, 0), (Color32{0, 0, 255, 255})) << px.width;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 6 x 5 picture with a texel of its own everywhere, some see-through.
Bitmap Pattern(int seed) {
  Bitmap b(6, 5);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.Set(x, y, {uint8_t(seed * 31 + x * 40), uint8_t(y * 50), uint8_t(seed + x * y), uint8_t((x + y + seed) % 3 ? 255 : 90)});
  return b;
}

class SoftTextureBoxes : public ::testing::TestWithParam<PixelBox> {};

TEST_P(SoftTextureBoxes, ReloadingAChangedBoxMatchesAFreshLoad) {
  const PixelBox box = GetParam();
  Bitmap picture = Pattern(1);
  SoftTexture texture;
  texture.Load(picture.rgba.data(), picture.width, picture.height);
  const Bitmap other = Pattern(2);
  for (int y = std::max(0, box.y0); y < std::min(picture.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(picture.width, box.x1); ++x) picture.Set(x, y, other.At(x, y));
  texture.UpdateBox(picture.rgba.data(), box);

  SoftTexture fresh;
  fresh.Load(picture.rgba.data(), picture.width, picture.height);
  ASSERT_EQ(texture.levels.size(), fresh.levels.size());
  for (size_t l = 0; l < fresh.levels.size(); ++l) EXPECT_EQ(texture.levels[l].pixels, fresh.levels[l].pixels) << "copy " << l;
}

// Whole rows, as before; then boxes of a few columns, odd edges and corners
// (the halved copies round outwards), an empty box and one past the picture.
INSTANTIATE_TEST_SUITE_P(Ranges, SoftTextureBoxes,
                         ::testing::Values(PixelBox{0, 0, 6, 1}, PixelBox{0, 1, 6, 2}, PixelBox{0, 2, 6, 4},
                                           PixelBox{0, 4, 6, 5}, PixelBox{0, 0, 6, 5}, PixelBox{0, 3, 6, 3},
                                           PixelBox{1, 1, 2, 2}, PixelBox{3, 0, 6, 3}, PixelBox{5, 4, 6, 5},
                                           PixelBox{2, 1, 5, 4}, PixelBox{0, 0, 1, 5}, PixelBox{4, 2, 9, 8}));

}  // namespace
}  // namespace engine
