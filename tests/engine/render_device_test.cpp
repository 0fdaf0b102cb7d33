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
