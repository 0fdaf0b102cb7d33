#include "engine/render_device.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(RenderDeviceTest, AVersionedPictureShowsWhatChangedAndNothingElse) {
  auto made = RenderDevice::Create({.width = 8, .height = 8, .headless = true});
  ASSERT_TRUE(made.device) << made.error;
  RenderDevice& device = *made.device;
  auto atlas = std::make_shared<Bitmap>(8, 8, Color32{255, 0, 0, 255});
  auto draw = [&](uint64_t version) {
    device.Clear({0, 0, 0, 255});
    device.DrawRect(device.Texture(atlas, TextureVariant::Normal, version), {0, 0, 1, 1}, {0, 0, 8, 8}, {255, 255, 255, 255});
    return device.ReadPixels();
  };
  EXPECT_EQ(draw(1).At(0, 5), (Color32{255, 0, 0, 255}));

  atlas->Set(3, 5, {0, 0, 255, 255});
  EXPECT_EQ(draw(1).At(3, 5), (Color32{255, 0, 0, 255})) << "same version: the cached texture stands";
  const Bitmap seen = draw(2);
  EXPECT_EQ(seen.At(3, 5), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(seen.At(4, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(seen.At(3, 4), (Color32{255, 0, 0, 255}));

  // A later change of other rows keeps the earlier one.
  atlas->Set(0, 0, {0, 255, 0, 255});
  const Bitmap later = draw(3);
  EXPECT_EQ(later.At(0, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(later.At(3, 5), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frames drawn one after another in software show exactly what the last one
// drawn on a fresh device shows, though only what changed is redrawn.
class SoftFramesTest : public ::testing::Test {
 protected:
  struct Scene {
    float boxX = 10;           // a moving picture
    Color32 tint{255, 255, 255, 255};
    bool clip = false;         // a clipped strip across the middle
    uint64_t atlasVersion = 1;
  };

  static std::unique_ptr<RenderDevice> Device() {
    auto made = RenderDevice::Create({.width = 64, .height = 48, .headless = true});
    EXPECT_TRUE(made.device) << made.error;
    return std::move(made.device);
  }

  void Draw(RenderDevice& device, const Scene& s) {
    device.Clear({20, 30, 40, 255});
    device.DrawRect(nullptr, {0, 0, 1, 1}, {0, 0, 64, 48}, {90, 60, 120, 255});
    device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {s.boxX, 8, 11.5f, 9}, s.tint);
    if (s.clip) {
      const Rect strip{0, 20, 64, 6};
      device.SetClip(&strip);
    }
    const Vertex tri[3] = {{{2, 40}, {255, 0, 0, 200}, {0, 0}}, {{30, 30}, {0, 255, 0, 200}, {1, 0}},
                           {{50, 47}, {0, 0, 255, 200}, {1, 1}}};
    device.DrawTriangles(device.Texture(atlas_, TextureVariant::Normal, s.atlasVersion), tri, {});
    device.SetClip(nullptr);
    device.Present();
  }

  void ExpectSameAsFresh(RenderDevice& device, const Scene& s, const char* what) {
    auto fresh = Device();
    Draw(*fresh, s);
    const Bitmap want = fresh->ReadPixels(), got = device.ReadPixels();
    int wrong = 0;
    for (int y = 0; y < want.height; ++y)
      for (int x = 0; x < want.width; ++x) wrong += want.At(x, y) == got.At(x, y) ? 0 : 1;
    EXPECT_EQ(wrong, 0) << what;
  }

  std::shared_ptr<Bitmap> picture_ = [] {
    auto b = std::make_shared<Bitmap>(7, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) b->Set(x, y, {uint8_t(x * 36), uint8_t(y * 60), 200, uint8_t(x == 3 ? 120 : 255)});
    return b;
  }();
  std::shared_ptr<Bitmap> atlas_ = std::make_shared<Bitmap>(4, 4, Color32{255, 255, 0, 255});
};

TEST_F(SoftFramesTest, AChangedFrameRedrawsOnlyWhatChangedAndEndsExactlyAsAFreshDrawing) {
  auto device = Device();
  Scene s;
  Draw(*device, s);
  EXPECT_EQ(device->LastRedrawnPixels(), 64 * 48) << "the first frame is drawn whole";

  Draw(*device, s);
  EXPECT_EQ(device->LastRedrawnPixels(), 0) << "the same frame again draws nothing";

  s.boxX = 13.3f;
  Draw(*device, s);
  EXPECT_GT(device->LastRedrawnPixels(), 0);
  EXPECT_LT(device->LastRedrawnPixels(), 64 * 48 / 4) << "a moved picture redraws about its old and new places";
  ExpectSameAsFresh(*device, s, "moved picture");

  s.tint = {255, 128, 128, 180};
  Draw(*device, s);
  ExpectSameAsFresh(*device, s, "tinted picture");

  atlas_->Set(1, 1, {0, 0, 0, 255});
  s.atlasVersion = 2;
  Draw(*device, s);
  EXPECT_GT(device->LastRedrawnPixels(), 0) << "a texture loaded again in place is a change";
  ExpectSameAsFresh(*device, s, "atlas reloaded");

  s.clip = true;
  Draw(*device, s);
  EXPECT_EQ(device->LastRedrawnPixels(), 64 * 48) << "a new clip redraws the whole frame";
  ExpectSameAsFresh(*device, s, "clip added");
}

TEST_F(SoftFramesTest, AFrameReadBeforeItIsShownHoldsWhatWasDrawn) {
  auto device = Device();
  Scene s;
  Draw(*device, s);
  device->Clear({1, 2, 3, 255});
  EXPECT_EQ(device->ReadPixels().At(5, 5), (Color32{1, 2, 3, 255}));
  EXPECT_EQ(device->ReadPixels().At(60, 40), (Color32{1, 2, 3, 255})) << "read twice in one frame";
}

}  // namespace
}  // namespace engine
