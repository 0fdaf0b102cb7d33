#include "engine/render_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/glyph_atlas.h"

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

TEST(RenderDeviceTest, AnEditedPictureLoadsOnlyTheBoxesLoggedAfterTheVersionItHolds) {
  constexpr int kSize = 256;
  auto made = RenderDevice::Create({.width = kSize, .height = kSize, .headless = true});
  ASSERT_TRUE(made.device) << made.error;
  RenderDevice& device = *made.device;
  auto atlas = std::make_shared<Bitmap>(kSize, kSize, Color32{255, 0, 0, 255});
  BitmapEdits edits{.since = 1, .boxes = {}};
  auto draw = [&](uint64_t version) {
    device.Clear({0, 0, 0, 255});
    device.DrawRect(device.Texture(atlas, TextureVariant::Normal, version, &edits), {0, 0, 1, 1},
                    {0, 0, kSize, kSize}, {255, 255, 255, 255});
    return device.ReadPixels();
  };
  constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
  (void)draw(1);

  atlas->Set(3, 5, kBlue);
  edits.boxes.push_back({2, {3, 5, 4, 6}});
  atlas->Set(128, 128, kGreen);  // written outside every logged box: not looked at
  const Bitmap logged = draw(2);
  EXPECT_EQ(logged.At(3, 5), kBlue);
  EXPECT_EQ(logged.At(128, 128), kRed);

  // Boxes of several versions after the one held all arrive.
  atlas->Set(250, 2, kGreen);
  atlas->Set(4, 250, kGreen);
  edits.boxes.push_back({3, {250, 2, 251, 3}});
  edits.boxes.push_back({4, {4, 250, 5, 251}});
  const Bitmap both = draw(4);
  EXPECT_EQ(both.At(250, 2), kGreen);
  EXPECT_EQ(both.At(4, 250), kGreen);
  EXPECT_EQ(both.At(3, 5), kBlue);
  EXPECT_EQ(both.At(128, 128), kRed);

  // A log that no longer reaches back to the version held: the whole picture.
  edits.since = 6;
  edits.boxes.clear();
  EXPECT_EQ(draw(6).At(128, 128), kGreen);
}

// Drawn after every glyph, the atlas grows under a copy it keeps growing in
// place; the frames must equal those of a copy loaded once at the end.
TEST(RenderDeviceTest, AnAtlasThatGrewDrawsAsALoadOfItWhole) {
  constexpr int kFrame = 96;
  auto made = RenderDevice::Create({.width = kFrame, .height = kFrame, .headless = true});
  auto once = RenderDevice::Create({.width = kFrame, .height = kFrame, .headless = true});
  ASSERT_TRUE(made.device && once.device);
  auto owner = std::make_shared<GlyphAtlas>(32);
  GlyphAtlas& atlas = *owner;
  const std::shared_ptr<const Bitmap> pixels(owner, &atlas.Pixels());  // as the text system shares it
  auto draw = [&](RenderDevice& device) {
    device.Clear({20, 30, 40, 255});
    // Shown smaller than it is, so the halved copies are drawn too.
    device.DrawRect(device.Texture(pixels, TextureVariant::Normal, atlas.Version(), &atlas.Edits()), {0, 0, 1, 1},
                    {0, 0, kFrame, kFrame}, {255, 200, 100, 255});
    return device.ReadPixels();
  };
  for (uint64_t key = 1; atlas.Pixels().width < 256; ++key) {
    const int w = 3 + int(key * 5 % 11), h = 4 + int(key * 3 % 13);
    std::vector<uint8_t> coverage(size_t(w) * h);
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = uint8_t(key * 37 + i * 11);
    atlas.Add(key, coverage.data(), w, h, w, 0, 0);
    (void)draw(*made.device);
  }
  const Bitmap grown = draw(*made.device);
  EXPECT_EQ(grown.rgba, draw(*once.device).rgba);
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
  EXPECT_GT(device->LastRedrawnPixels(), 0);
  EXPECT_LT(device->LastRedrawnPixels(), 64 * 48 / 2) << "a new clip redraws only what it cuts";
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

namespace engine {
namespace {

// The boxes a software frame redraws: each change costs its own pixels,
// however far apart the changes lie; the redrawn frame always equals the
// same frame drawn whole, command by command.
class BoxedRedrawTest : public ::testing::Test {
 protected:
  static constexpr int kW = 120, kH = 90;
  struct Scene {
    Color32 base{90, 60, 120, 255};
    uint8_t dim = 0;            // a see-through fill over the whole frame, under everything else
    float leftX = 4, rightX = 100;  // two small pictures at opposite corners
    int sparkles = 0;           // small fills drawn between the two pictures
    float underY = 60;          // a picture in the lower half, under the cover
    float clipHeight = 45;      // the cover (opaque, whole frame) shows only above this
    uint8_t veil = 0;           // a see-through fill over everything drawn so far
    float panelX = 30;          // a picture over the veil
    bool blackout = false;      // an opaque cover over all: nothing under it is drawn at all
  };

  static std::unique_ptr<RenderDevice> Device(bool whole) {
    auto made = RenderDevice::Create({.width = kW, .height = kH, .headless = true, .wholeFrames = whole});
    EXPECT_TRUE(made.device) << made.error;
    return std::move(made.device);
  }

  void Draw(RenderDevice& device, const Scene& s) {
    device.Clear({20, 30, 40, 255});
    if (s.blackout) {
      device.DrawRect(nullptr, {0, 0, 1, 1}, {0, 0, kW, kH}, {5, 5, 5, 255});
      device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {s.panelX, 20, 40, 30}, {255, 255, 255, 255});
      device.Present();
      return;
    }
    device.DrawRect(nullptr, {0, 0, 1, 1}, {0, 0, kW, kH}, s.base);
    if (s.dim > 0) device.DrawRect(nullptr, {0, 0, 1, 1}, {0, 0, kW, kH}, {0, 0, 0, s.dim});
    device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {s.leftX, 3, 9, 7}, {255, 255, 255, 255});
    for (int i = 0; i < s.sparkles; ++i)
      device.DrawRect(nullptr, {0, 0, 1, 1}, {30.5f + i * 20, 40, 3, 3}, {255, 240, 120, 200});
    device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {s.rightX, 78, 9, 7}, {255, 255, 255, 255});
    device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {50, s.underY, 12, 10}, {255, 200, 200, 255});
    const Rect clip{0, 0, kW, s.clipHeight};
    device.SetClip(&clip);
    device.DrawRect(device.Texture(cover_), {0, 0, 1, 1}, {0, 0, kW, kH}, {255, 255, 255, 255});
    device.SetClip(nullptr);
    if (s.veil > 0) {
      device.DrawRect(nullptr, {0, 0, 1, 1}, {0, 0, kW, kH}, {10, 0, 30, s.veil});
      device.DrawRect(device.Texture(picture_), {0, 0, 1, 1}, {s.panelX, 20, 40, 30}, {255, 255, 255, 230});
    }
    device.Present();
  }

  // Draws `s` on both devices; the redrawn one must show the whole one's pixels.
  int Step(const Scene& s, const std::string& what) {
    Draw(*boxed_, s);
    Draw(*whole_, s);
    const Bitmap got = boxed_->ReadPixels(), want = whole_->ReadPixels();
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) wrong += want.At(x, y) == got.At(x, y) ? 0 : 1;
    EXPECT_EQ(wrong, 0) << what;
    return boxed_->LastRedrawnPixels();
  }

  std::shared_ptr<Bitmap> picture_ = [] {
    auto b = std::make_shared<Bitmap>(5, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) b->Set(x, y, {uint8_t(x * 50), uint8_t(y * 70), 180, uint8_t(x == 2 ? 100 : 255)});
    return b;
  }();
  std::shared_ptr<Bitmap> cover_ = std::make_shared<Bitmap>(4, 4, Color32{200, 180, 40, 255});
  std::unique_ptr<RenderDevice> boxed_ = Device(false), whole_ = Device(true);
};

TEST_F(BoxedRedrawTest, EachChangeRedrawsItsOwnPixelsAndTheFrameStaysWhole) {
  Scene s;
  EXPECT_EQ(Step(s, "first frame"), kW * kH);
  EXPECT_EQ(Step(s, "same frame"), 0);

  // Two pictures at opposite corners move: two small boxes, not the frame between them.
  s.leftX = 5.3f;
  s.rightX = 98;
  const int moved = Step(s, "two corners moved");
  EXPECT_GT(moved, 0);
  EXPECT_LE(moved, 2 * (2 * 9 + 4) * (7 + 3)) << "about the old and new places of each";

  // Commands that appear or go among unchanged ones cost only their own
  // pixels (boxes this close join into the strip they stand in).
  s.sparkles = 3;
  EXPECT_LE(Step(s, "sparkles added"), (2 * 20 + 6) * 6);
  s.sparkles = 1;
  EXPECT_LE(Step(s, "two sparkles gone"), (20 + 6) * 6);

  // Under a cover that the clip lets through only above its line, a picture below still shows.
  s.underY = 63.5f;
  EXPECT_LE(Step(s, "picture under the clipped cover moved"), 2 * (12 + 3) * (10 + 3));
  s.clipHeight = 70;
  Step(s, "cover's clip lowered over the picture");
  s.underY = 40;
  Step(s, "picture moved where the cover hides it");
  s.clipHeight = 30;
  Step(s, "cover's clip raised again");

  // A backdrop fading in over a plain fill changes every pixel.
  for (uint8_t dim : {40, 41, 140, 230}) {
    s.dim = dim;
    EXPECT_EQ(Step(s, "backdrop at " + std::to_string(dim)), kW * kH);
  }
  s.base = {10, 200, 30, 255};
  Step(s, "fill under the backdrop changed");
  s.dim = 0;
  Step(s, "backdrop gone");

  // A veil fading in over everything with a panel on it, the panel moving,
  // then the screen under the veil changing while it stays.
  for (uint8_t veil : {30, 90, 160}) {
    s.veil = veil;
    EXPECT_EQ(Step(s, "veil at " + std::to_string(veil)), kW * kH);
  }
  for (float x : {34.5f, 41.0f, 47.3f}) {
    s.panelX = x;
    EXPECT_LT(Step(s, "panel moved over the veil"), kW * kH / 2);
  }
  // The veil darkens on over the screen kept under it since it came.
  s.veil = 200;
  Step(s, "veil darker after the panel moved");
  s.rightX = 90;
  Step(s, "picture under the veil moved");
  // What was kept under the veil is old now: it is drawn again.
  s.veil = 215;
  Step(s, "veil darker over the moved picture");
  // Each frame of the fade, something under it moves too.
  for (uint8_t veil : {225, 235, 245}) {
    s.veil = veil;
    s.leftX += 3;
    Step(s, "veil darker while a picture under it moves");
  }
  s.veil = 0;
  Step(s, "veil gone");
  s.veil = 60;
  s.underY = 50;
  Step(s, "a veil over a screen that changed while it was away");
  s.veil = 70;
  Step(s, "and darker");

  // A cover over all, as a panel's backdrop that went opaque: the screen
  // under it is not drawn, and changes unseen. The next veil over it starts
  // from the screen kept under the last one, brought up to date.
  s.blackout = true;
  Step(s, "the screen covered whole");
  s.leftX += 4;
  s.base = {200, 100, 30, 255};
  Step(s, "the screen changed under the cover");
  s.blackout = false;
  s.panelX = 20;
  EXPECT_EQ(Step(s, "a veil again over the changed screen"), kW * kH);
  s.veil = 90;
  Step(s, "and darker");
  s.blackout = true;
  Step(s, "covered again");
  s.blackout = false;
  Step(s, "a veil again over a screen that did not change");
}

// The screen kept under a veil is the one under it in the frame before,
// however long the veil has been up.
TEST_F(BoxedRedrawTest, APictureUnderAVeilThatMovesAndComesBackIsDrawnWhereItIs) {
  Scene s;
  Step(s, "first frame");
  s.veil = 120;
  Step(s, "veil");
  const float right = s.rightX;
  for (const float x : {right - 30, right, right - 30, right}) {
    s.rightX = x;
    Step(s, "a picture under the veil at " + std::to_string(x));
  }
}

}  // namespace
}  // namespace engine
