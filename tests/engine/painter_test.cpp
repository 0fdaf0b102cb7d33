// Drawing through the off-screen device: colours at known points, never whole images.
#include "engine/painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui_fixture.h"

namespace engine {
namespace {

bool Near(Color32 a, Color32 b, int tol = 12) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr Color32 kRed{220, 30, 30, 255}, kBlue{30, 30, 220, 255}, kWhite{255, 255, 255, 255};
constexpr Color32 kBack{10, 200, 10, 255}, kBars{0, 0, 0, 255};

// A 200 x 400 device showing a 100 x 200 canvas: two pixels per unit, no bars.
struct PainterTest : ::testing::Test {
  void SetUp() override {
    auto made = RenderDevice::Create({.width = 200, .height = 400, .headless = true});
    ASSERT_TRUE(made.device) << made.error;
    device = std::move(made.device);
    painter = std::make_unique<Painter>(*device, Viewport{{100, 200}, 200, 400});
    painter->Begin(kBack, kBars);
  }
  // Canvas point to the colour of its pixel.
  Color32 At(Vec2 canvas) {
    if (!frame) {
      painter->Flush();
      frame = device->ReadPixels();
    }
    const Vec2 p = painter->View().CanvasToDevice(canvas);
    return frame->At(int(p.x), int(p.y));
  }
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Painter> painter;
  std::optional<Bitmap> frame;
};

TEST_F(PainterTest, LaterDrawsCoverEarlierOnesAndTexturesTint) {
  painter->DrawRect({}, {-40, -40, 80, 80}, {}, kRed);
  auto white = std::make_shared<Bitmap>(4, 4, kWhite);
  painter->DrawRect({white}, {0, 0, 30, 30}, {}, kBlue);
  EXPECT_TRUE(Near(At({-30, -30}), kRed));
  EXPECT_TRUE(Near(At({15, 15}), kBlue));
  EXPECT_TRUE(Near(At({45, 45}), kBack));
}

TEST_F(PainterTest, TransformPlacesAndTurnsTheRect) {
  // A 40 x 10 bar turned a quarter turn about the origin becomes 10 x 40.
  painter->DrawRect({}, {-20, -5, 40, 10}, Affine2::TRS({0, 0}, 90, {1, 1}), kRed);
  EXPECT_TRUE(Near(At({0, 17}), kRed));
  EXPECT_TRUE(Near(At({17, 0}), kBack));
}

TEST_F(PainterTest, LetterboxBarsOutsideTheCanvas) {
  auto wide = RenderDevice::Create({.width = 400, .height = 400, .headless = true});
  ASSERT_TRUE(wide.device);
  Painter p(*wide.device, Viewport{{100, 200}, 400, 400});
  p.Begin(kBack, kBars);
  p.Flush();
  const Bitmap f = wide.device->ReadPixels();
  EXPECT_TRUE(Near(f.At(10, 200), kBars));
  EXPECT_TRUE(Near(f.At(200, 200), kBack));
  EXPECT_TRUE(Near(f.At(390, 200), kBars));
}

struct FillCase {
  const char* name;
  FillSpec fill;
  Vec2 filled, empty;  // canvas points inside a 80 x 80 rect at the origin
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class PainterFill : public PainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PainterFill, PartOfTheRectIsDrawn) {
  const FillCase& c = GetParam();
  painter->DrawFilled({}, {-40, -40, 80, 80}, {}, kRed, c.fill);
  EXPECT_TRUE(Near(At(c.filled), kRed)) << c.name;
  EXPECT_TRUE(Near(At(c.empty), kBack)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, PainterFill,
    ::testing::Values(
        FillCase{"left third", {FillMethod::Horizontal, 0, true, 0.3f}, {-35, 0}, {0, 0}},
        FillCase{"right third", {FillMethod::Horizontal, 1, true, 0.3f}, {35, 0}, {0, 0}},
        FillCase{"bottom quarter", {FillMethod::Vertical, 0, true, 0.25f}, {0, -35}, {0, 0}},
        FillCase{"top quarter", {FillMethod::Vertical, 1, true, 0.25f}, {0, 35}, {0, 0}},
        // From the top, clockwise: a quarter covers the upper right only.
        FillCase{"radial quarter", {FillMethod::Radial360, 2, true, 0.25f}, {20, 20}, {-20, 20}},
        FillCase{"radial quarter ccw", {FillMethod::Radial360, 2, false, 0.25f}, {-20, 20}, {20, 20}},
        // Three quarters from the bottom clockwise leave the lower right empty.
        FillCase{"radial three quarters", {FillMethod::Radial360, 0, true, 0.75f}, {-20, 20}, {20, -20}}),
    testing::CaseName<FillCase>);

TEST_F(PainterTest, EmptyFillDrawsNothing) {
  painter->DrawFilled({}, {-40, -40, 80, 80}, {}, kRed, {FillMethod::Radial360, 0, true, 0.0f});
  EXPECT_TRUE(Near(At({0, 0}), kBack));
  EXPECT_TRUE(Near(At({-20, -30}), kBack));
}

TEST_F(PainterTest, RoundedRectCutsCornersAndOutlinesInside) {
  painter->DrawRoundedRect({-40, -40, 80, 80}, {}, 20, kRed, 5, kBlue);
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  EXPECT_TRUE(Near(At({0, -38}), kBlue));  // inside the bottom edge: outline
  EXPECT_TRUE(Near(At({-39, -39}), kBack));  // the corner is cut away
}

TEST_F(PainterTest, ClipKeepsDrawingInsideAndNests) {
  painter->PushClip({-40, -40, 40, 80});
  painter->PushClip({-40, 0, 80, 40});  // only the upper-left quarter stays
  painter->DrawRect({}, {-40, -40, 80, 80}, {}, kRed);
  painter->PopClip();
  painter->PopClip();
  painter->DrawRect({}, {-45, -45, 5, 5}, {}, kBlue);  // after the pops: unclipped
  EXPECT_TRUE(Near(At({-20, 20}), kRed));
  EXPECT_TRUE(Near(At({20, 20}), kBack));
  EXPECT_TRUE(Near(At({-20, -20}), kBack));
  EXPECT_TRUE(Near(At({-43, -43}), kBlue));
}

TEST_F(PainterTest, FineDetailDrawnSmallAveragesInsteadOfFlickering) {
  // A one-pixel checkerboard of black and white, shrunk eight times.
  auto checker = std::make_shared<Bitmap>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checker->Set(x, y, (x + y) % 2 ? kWhite : Color32{0, 0, 0, 255});
  painter->DrawRect({checker}, {-4, -4, 8, 8}, {}, kWhite);
  for (Vec2 p : {Vec2{-3, -3}, Vec2{0, 0}, Vec2{3, 1}}) {
    const Color32 c = At(p);
    EXPECT_NEAR(c.r, 128, 20) << p.x << "," << p.y;
  }
}

TEST_F(PainterTest, GreyVariantDesaturates) {
  auto red = std::make_shared<Bitmap>(4, 4, kRed);
  painter->DrawRect({red, {0, 0, 1, 1}, TextureVariant::Grey}, {-40, -40, 80, 80}, {}, kWhite);
  const Color32 c = At({0, 0});
  EXPECT_NEAR(c.r, c.g, 3);
  EXPECT_NEAR(c.g, c.b, 3);
}

}  // namespace
}  // namespace engine
