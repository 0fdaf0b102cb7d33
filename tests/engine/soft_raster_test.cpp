/*
 * Draws small pictures with the software rasteriser and checks the resulting pixels. The first
 * tests spell frames out as letters or work out single colours. Most of the later ones reach one
 * result in two ways, a shortcut and a plain route, and demand equal bytes: an updated or extended
 * texture against a fresh Load, white runs against texel by texel, wide rows against single
 * pixels. A SoftTexture holds a list of levels, the picture and its halved copies, each with
 * pixels, an opaque flag and a white run for each row, so a change to the picture has to reach
 * them too.
 */
#include "engine/soft_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// Black is no texel's colour, as the texels' blue is 90, so '.' cannot be mistaken for a letter.
constexpr Color32 kBackground{0, 0, 0, 255};

// Texels a..h, four across and two down, each a distinct opaque colour.
Color32 Texel(char name) {
  // The column sets red and the row green: 'g' is index 6, column 2 of row 1, which gives red 140
  // and green 160.
  const int i = name - 'a';
  return {uint8_t(40 + 50 * (i % 4)), uint8_t(60 + 100 * (i / 4)), 90, 255};
}

std::vector<uint8_t> Picture(bool clearD) {
  std::vector<uint8_t> rgba;
  for (char c : std::string("abcdefgh")) {
    const Color32 t = Texel(c);
    // The clear texel keeps its colour and loses only its alpha, so drawing it as if opaque would
    // show up as a 'd'.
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
      // Stays when a pixel is neither background nor an exact texel, so a blended or wrong colour
      // fails the comparison visibly.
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
  // In frame pixels; it may reach past the frame.
  Rect pixels;
  // In fractions of the picture. A negative width or height reads backwards from the far edge,
  // which mirrors the copy.
  Rect uv;
  bool clipped;  // limited to columns 2 and 3
  std::vector<std::string> expected;
};

class SoftRasterCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SoftRasterCopy, PlacesEachTexelWhereItBelongs) {
  const CopyCase& c = GetParam();
  // Each placement is drawn twice, since one clear texel is enough to make the picture no longer
  // opaque and call for blending.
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
    // Where 'd' would land the background shows through, so the same expectation serves both
    // rounds.
    std::vector<std::string> expected = c.expected;
    if (clearD)
      for (std::string& row : expected)
        for (char& ch : row) ch = ch == 'd' ? '.' : ch;
    EXPECT_EQ(Frame(raster), expected);
  }
}

// In "PastTheLeftEdge" the rectangle starts at x = -2, so a, b, e and f fall outside and c lands
// in column 0. In "PartOfThePicture" the uv starts at half the width and height, which is column 2
// of row 1, so only g and h are drawn. "Stretched" doubles each texel and the 6 x 3 frame cuts off
// the rest.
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
      // Test names may not hold spaces, so "Upside down" loses its own.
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
  // Each colour is full in one texel of four: 255 / 4 = 63.75, rounded to 64.
  EXPECT_EQ(raster.ToBitmap().At(0, 0), (Color32{64, 64, 64, 255}));

  // Half-covering white over black lands half way.
  const std::vector<uint8_t> glass{255, 255, 255, 128};
  texture.Load(glass.data(), 1, 1);
  // The raster is not cleared in between, so the glass lies on the grey of 64: 128 + 64 x 127 /
  // 255 = 160, the 64 + 96 expected below.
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
  // The 2 x 2 picture and its 1 x 1 half. A level left over from the larger red picture would make
  // the count too high.
  ASSERT_EQ(texture.levels.size(), 2u);
  // Drawn at full size and at half size, so that both levels are seen to have turned blue.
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
  // Five rows do not halve evenly, so the smaller copies have an odd edge to deal with.
  Bitmap b(6, 5);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.Set(x, y, {uint8_t(seed * 31 + x * 40), uint8_t(y * 50), uint8_t(seed + x * y), uint8_t((x + y + seed) % 3 ? 255 : 90)});
  return b;
}

// Compares the stored levels rather than a drawn frame, so a difference in a copy that no drawing
// happens to use is found too. The asserts on the sizes keep the loops from indexing past a
// shorter list.
void ExpectSameTexture(const SoftTexture& texture, const SoftTexture& fresh) {
  ASSERT_EQ(texture.levels.size(), fresh.levels.size());
  for (size_t l = 0; l < fresh.levels.size(); ++l) {
    EXPECT_EQ(texture.levels[l].pixels, fresh.levels[l].pixels) << "copy " << l;
    EXPECT_EQ(texture.levels[l].opaque, fresh.levels[l].opaque) << "copy " << l;
    ASSERT_EQ(texture.levels[l].white.size(), fresh.levels[l].white.size());
    for (size_t y = 0; y < fresh.levels[l].white.size(); ++y) {
      EXPECT_EQ(texture.levels[l].white[y].x0, fresh.levels[l].white[y].x0) << "copy " << l << " row " << y;
      EXPECT_EQ(texture.levels[l].white[y].x1, fresh.levels[l].white[y].x1) << "copy " << l << " row " << y;
    }
  }
}

class SoftTextureBoxes : public ::testing::TestWithParam<PixelBox> {};

TEST_P(SoftTextureBoxes, ReloadingAChangedBoxMatchesAFreshLoad) {
  const PixelBox box = GetParam();
  Bitmap picture = Pattern(1);
  SoftTexture texture;
  texture.Load(picture.rgba.data(), picture.width, picture.height);
  Bitmap other = Pattern(2);
  // Row 2 of the new picture is white from x = 1 to 4. Depending on the box, the whole run, a part
  // of it or none is copied over.
  for (int x = 1; x < 5; ++x) other.Set(x, 2, {255, 255, 255, 255});  // a white run comes or goes
  // The box is cut to the picture here because Set and At need real texels: {4, 2, 9, 8} becomes
  // columns 4 and 5 of rows 2 to 4. UpdateBox gets the box uncut and must cope with it.
  for (int y = std::max(0, box.y0); y < std::min(picture.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(picture.width, box.x1); ++x) picture.Set(x, y, other.At(x, y));
  // Takes the whole picture, not just the box's texels: a halved texel on the box's edge also
  // averages neighbours outside it.
  texture.UpdateBox(picture.rgba.data(), box);

  SoftTexture fresh;
  fresh.Load(picture.rgba.data(), picture.width, picture.height);
  ExpectSameTexture(texture, fresh);
}

// Whole rows, as before; then boxes of a few columns, odd edges and corners
// (the halved copies round outwards), an empty box and one past the picture.
INSTANTIATE_TEST_SUITE_P(Ranges, SoftTextureBoxes,
                         ::testing::Values(PixelBox{0, 0, 6, 1}, PixelBox{0, 1, 6, 2}, PixelBox{0, 2, 6, 4},
                                           PixelBox{0, 4, 6, 5}, PixelBox{0, 0, 6, 5}, PixelBox{0, 3, 6, 3},
                                           PixelBox{1, 1, 2, 2}, PixelBox{3, 0, 6, 3}, PixelBox{5, 4, 6, 5},
                                           PixelBox{2, 1, 5, 4}, PixelBox{0, 0, 1, 5}, PixelBox{4, 2, 9, 8}));


// The side of the square before and after. Equal sides are a case too, and Extend must accept it.
struct Growth {
  int from, to;
};
class SoftTextureGrowth : public ::testing::TestWithParam<Growth> {};

// An atlas that grew: its old texels in the top-left corner, clear white
// elsewhere, and a glyph written in the new part and one across the old edge.
TEST_P(SoftTextureGrowth, AGrownCopyWithItsNewBoxesMatchesAFreshLoad) {
  const auto [from, to] = GetParam();
  Bitmap small(from, from, {255, 255, 255, 0});
  for (int y = 0; y < from; ++y)
    for (int x = 0; x < from; ++x)
      if ((x * 7 + y * 3) % 5 != 0) small.Set(x, y, {uint8_t(x * 9), uint8_t(y * 5), 200, uint8_t((x + y) % 4 ? 255 : 70)});
  // The run ends one texel short of both old edges, so growing must neither lengthen nor lose it.
  for (int x = 1; x < from - 1; ++x) small.Set(x, 1, {255, 255, 255, 255});  // a white run stays one
  SoftTexture texture;
  texture.Load(small.rgba.data(), from, from);

  // What the new area must look like after Extend, which is given no pixels: clear apart from the
  // glyphs.
  Bitmap grown(to, to, {255, 255, 255, 0});
  for (int y = 0; y < from; ++y)
    for (int x = 0; x < from; ++x) grown.Set(x, y, small.At(x, y));
  // Growing from 8 to 16, the first box is columns 11 to 14 of rows 12 to 14, all new. The second
  // is columns 6 to 10, two old and three new; when the size stays the same it is cut at the edge.
  const std::vector<PixelBox> glyphs{{to - 5, to - 4, to - 1, to - 1}, {from - 2, 3, std::min(to, from + 3), 6}};
  for (const PixelBox& g : glyphs)
    for (int y = g.y0; y < g.y1; ++y)
      for (int x = g.x0; x < g.x1; ++x) grown.Set(x, y, {uint8_t(40 + x), 90, uint8_t(y), 255});
  // Extend has to come before the boxes, since these are given in the grown picture's coordinates.
  // It must also add the levels a larger picture has: two more from 8 to 32.
  ASSERT_TRUE(texture.Extend(to, to));
  for (const PixelBox& g : glyphs) texture.UpdateBox(grown.rgba.data(), g);

  SoftTexture fresh;
  fresh.Load(grown.rgba.data(), to, to);
  ExpectSameTexture(texture, fresh);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SoftTextureGrowth,
                         ::testing::Values(Growth{8, 16}, Growth{8, 32}, Growth{16, 16}, Growth{64, 128}));

// A refusal must leave the texture as it was, so the old width is checked after the false answers.
// 24 is not a power of two, 32 x 16 is not square, and 6 x 5 is neither to begin with.
TEST(SoftTextureGrowthTest, OnlyASquarePowerOfTwoGrowsInPlace) {
  const Bitmap picture = Pattern(3);  // 6 x 5
  SoftTexture odd;
  odd.Load(picture.rgba.data(), picture.width, picture.height);
  EXPECT_FALSE(odd.Extend(8, 8));
  EXPECT_EQ(odd.levels.front().width, 6) << "left as it was";

  const Bitmap square(16, 16, {255, 255, 255, 0});
  SoftTexture texture;
  texture.Load(square.rgba.data(), 16, 16);
  EXPECT_FALSE(texture.Extend(24, 24));
  EXPECT_FALSE(texture.Extend(32, 16));
  EXPECT_FALSE(texture.Extend(8, 8)) << "smaller";
  EXPECT_EQ(texture.levels.front().width, 16);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A disc-like shape: opaque white inside, a soft see-through rim, clear
// corners; rows hold runs of white of different lengths.
Bitmap Shape() {
  Bitmap b(16, 12);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      // Distance to the nearest edge: 0 gives alpha 20, 1 gives 120, and from 2 on the texel is
      // opaque. The white therefore spans x = 2 to 13 in rows 2 to 9.
      const int edge = std::min({x, y, b.width - 1 - x, b.height - 1 - y});
      b.Set(x, y, edge >= 2 ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, uint8_t(edge * 100 + 20)});
    }
  // Leaves row 5 with white from 2 to 6 and from 8 to 13. Filling straight across would paint over
  // the odd texel at 7.
  b.Set(7, 5, {200, 255, 255, 255});  // a white run broken in the middle of one row
  return b;
}

struct WhiteCase {
  const char* name;
  Rect uv, pixels;
  Color32 tint;
};

class SoftRasterWhite : public ::testing::TestWithParam<WhiteCase> {};

// Pixels drawn from opaque white texels are filled with the tint at once;
// the frame is the same as drawing every pixel from its texel.
TEST_P(SoftRasterWhite, WhiteStretchesFillAsTheirTexelsWouldDraw) {
  const WhiteCase& c = GetParam();
  const Bitmap shape = Shape();
  SoftTexture fast;
  fast.Load(shape.rgba.data(), shape.width, shape.height);
  // The same texture with its white runs emptied: nothing is left to fill at once, so each pixel
  // comes from its texel.
  SoftTexture slow = fast;
  for (auto& level : slow.levels) std::fill(level.white.begin(), level.white.end(), SoftTexture::Level::Run{});
  // Row 6 holds an unbroken run. Without it both textures would draw alike and the comparison
  // would prove nothing.
  ASSERT_GT(fast.levels.front().white[6].x1, fast.levels.front().white[6].x0) << "the shape has white to fill";
  auto draw = [&](const SoftTexture& texture) {
    SoftRaster raster(64, 48);
    // The rows differ in colour so that the rim and the see-through tints blend with something; a
    // fill that skipped blending would show.
    for (int y = 0; y < 48; ++y) {  // a background of its own under every pixel
      const Rect stripe{0, float(y), 64, 1};
      raster.DrawRect(nullptr, {0, 0, 1, 1}, stripe, {uint8_t(y * 5), uint8_t(200 - y * 3), 90, 255});
    }
    raster.DrawRect(&texture, c.uv, c.pixels, c.tint);
    return raster.ToBitmap();
  };
  // Equal to the byte, with no tolerance: filling may save work but not change a rounding.
  EXPECT_EQ(draw(fast).rgba, draw(slow).rgba) << c.name;
}

// The thin slice covers 0.47 x 16 = 7.52 to 8.48 across, so texels 7 and 8 are spread over the
// full 64 pixels. Its upper half includes row 5, where texel 7 is the one that is not white.
INSTANTIATE_TEST_SUITE_P(
    Stretches, SoftRasterWhite,
    ::testing::Values(WhiteCase{"untinted, magnified", {0, 0, 1, 1}, {3.3f, 2.6f, 50, 40}, {255, 255, 255, 255}},
                      WhiteCase{"tinted", {0, 0, 1, 1}, {3.3f, 2.6f, 50, 40}, {200, 120, 40, 255}},
                      WhiteCase{"tinted, see-through", {0, 0, 1, 1}, {3.3f, 2.6f, 50, 40}, {200, 120, 40, 140}},
                      WhiteCase{"mirrored", {1, 0, -1, 1}, {5, 4, 41.5f, 30}, {90, 200, 255, 255}},
                      WhiteCase{"upside down and mirrored", {1, 1, -1, -1}, {5, 4, 41.5f, 30}, {90, 200, 255, 200}},
                      WhiteCase{"a thin slice stretched", {0.47f, 0, 0.06f, 0.5f}, {0, 0, 64, 20}, {255, 214, 120, 255}},
                      WhiteCase{"one edge stretched", {0, 0.45f, 0.5f, 0.1f}, {2, 1, 20, 45}, {70, 42, 120, 255}},
                      WhiteCase{"shrunk to a smaller copy", {0, 0, 1, 1}, {10, 10, 7, 5}, {255, 255, 255, 180}},
                      WhiteCase{"past the frame", {0, 0, 1, 1}, {-20, -8, 70, 40}, {120, 255, 120, 255}}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A frame of `width` x 1 whose pixels are opaque and all different.
SoftRaster Striped(int width) {
  SoftRaster raster(width, 1);
  // The casts wrap around: at x = 7 the red is 259 - 256 = 3. Neighbouring pixels thus differ
  // strongly, and a blend against the wrong one is seen.
  for (int x = 0; x < width; ++x)
    raster.DrawRect(nullptr, {0, 0, 1, 1}, {float(x), 0, 1, 1},
                    {uint8_t(x * 37), uint8_t(255 - x * 11), uint8_t(x * 5 + 40), 255});
  return raster;
}

// Long rows are blended several pixels at a time: each pixel must come out
// as it does when drawn alone, for texels and tints of every alpha.
TEST(SoftRasterBlendTest, AWideRowBlendsEachPixelAsItDoesAlone) {
  // One texel for each alpha from 0 to 255, as the strip uses x itself as the alpha.
  constexpr int kTexels = 256;
  Bitmap strip(kTexels, 1);
  for (int x = 0; x < kTexels; ++x) strip.Set(x, 0, {uint8_t(x * 7), uint8_t(255 - x), uint8_t(x * 13), uint8_t(x)});
  SoftTexture texture;
  texture.Load(strip.rgba.data(), kTexels, 1);
  for (const Color32 tint : {Color32{255, 255, 255, 255}, Color32{200, 120, 40, 255}, Color32{255, 255, 255, 140},
                             Color32{90, 200, 255, 17}}) {
    SCOPED_TRACE(testing::Message() << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                    << int(tint.a));
    // Three pixels wider than the strip, which starts at 1: one stays free on the left and two on
    // the right, so a row that writes too far is caught.
    SoftRaster wide = Striped(kTexels + 3), alone = Striped(kTexels + 3);
    wide.DrawRect(&texture, {0, 0, 1, 1}, {1, 0, kTexels, 1}, tint);  // off the first pixel: rows start anywhere
    // Each draw picks one texel for one pixel, the same scale as the wide draw. Dividing by 256, a
    // power of two, is exact in float, so the uv does not slip to a neighbour.
    for (int x = 0; x < kTexels; ++x)
      alone.DrawRect(&texture, {float(x) / kTexels, 0, 1.0f / kTexels, 1}, {float(1 + x), 0, 1, 1}, tint);
    EXPECT_EQ(wide.ToBitmap().rgba, alone.ToBitmap().rgba);
  }
  // Without a texture only the colour counts. The alphas include both ends of see-through, 1 and
  // 254, where rounding slips show first.
  for (const uint8_t alpha : {1, 77, 128, 200, 254}) {
    SCOPED_TRACE(testing::Message() << "plain fill at alpha " << int(alpha));
    const Color32 veil{30, 10, 60, alpha};
    SoftRaster wide = Striped(kTexels + 3), alone = Striped(kTexels + 3);
    wide.DrawRect(nullptr, {0, 0, 1, 1}, {1, 0, kTexels, 1}, veil);
    for (int x = 0; x < kTexels; ++x) alone.DrawRect(nullptr, {0, 0, 1, 1}, {float(1 + x), 0, 1, 1}, veil);
    EXPECT_EQ(wide.ToBitmap().rgba, alone.ToBitmap().rgba);
  }
}

TEST(SoftRasterBlendTest, AFillOverAnotherFrameIsItsCopyWithTheFillDrawn) {
  const SoftRaster under = Striped(41);
  // 0 must leave a pure copy and 255 must hide what was copied; 90 needs both pixels blended.
  for (const uint8_t alpha : {0, 90, 255}) {
    SCOPED_TRACE(testing::Message() << "alpha " << int(alpha));
    const Color32 veil{200, 40, 10, alpha};
    // The box ends before x = 38, so it is 35 wide like the rectangle drawn below. An odd width
    // leaves pixels over when a row is blended in groups.
    const PixelBox box{3, 0, 38, 1};
    SoftRaster copied(41, 1), filled(41, 1);
    copied.CopyFrom(under, box);
    copied.DrawRect(nullptr, {0, 0, 1, 1}, {3, 0, 35, 1}, veil);
    filled.FillOverFrom(under, box, veil);
    // Compares the whole row, so the three pixels on either side of the box must also come out
    // alike.
    EXPECT_EQ(filled.ToBitmap().rgba, copied.ToBitmap().rgba);
  }
}

}  // namespace
}  // namespace engine
