// The home builds its shop art, avatars and room pictures off the start-up
// path (on worker threads); each still appears whole the first time its
// screen is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/painter.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "home/footer_controller.h"
#include "home_fixture.h"

namespace home_test {
namespace {

engine::Object* Descendant(engine::Object& root, const std::string& name) {
  for (engine::Object* c : root.Children()) {
    if (c->Name() == name) return c;
    if (engine::Object* found = Descendant(*c, name)) return found;
  }
  return nullptr;
}

// The home drawn at 540 x 960 (half a pixel a canvas unit).
class HomePicturesTest : public HomeTest {
 protected:
  void Draw() {
    auto made = engine::RenderDevice::Create({.width = 540, .height = 960, .headless = true});
    ASSERT_TRUE(made.device) << made.error;
    device_ = std::move(made.device);
    engine::Viewport view;
    view.deviceWidth = 540;
    view.deviceHeight = 960;
    World().Service<engine::ScreenSpace>().SetViewport(view);
    painter_ = std::make_unique<engine::Painter>(*device_, view);
    World().Service<engine::RenderSystem>().Attach(painter_.get());
  }
  void TearDown() override {
    if (harness_) World().Service<engine::RenderSystem>().Attach(nullptr);
    HomeTest::TearDown();
  }
  // The drawn colour at the point of `image` that is the fraction `at` of
  // its rectangle from the lower left, and the picture's own colour there.
  void ExpectShown(const engine::Image& image, engine::Vec2 at, const std::string& what) {
    engine::Vec2 corners[4];
    engine::RectOf(image.GetObject()).WorldCorners(corners);
    const engine::Vec2 p{corners[0].x + (corners[2].x - corners[0].x) * at.x,
                         corners[0].y + (corners[2].y - corners[0].y) * at.y};
    const engine::Bitmap frame = device_->ReadPixels();
    const engine::Vec2 d = painter_->View().CanvasToDevice(p);
    const engine::Color32 shown = frame.At(int(d.x), int(d.y));
    const engine::Bitmap& picture = *image.sprite.bitmap;
    ASSERT_EQ(picture.rgba.size(), size_t(picture.width) * size_t(picture.height) * 4) << what << ": never painted";
    const engine::Color32 own = picture.At(int(at.x * float(picture.width - 1)), int((1 - at.y) * float(picture.height - 1)));
    EXPECT_NEAR(shown.r, own.r, 24) << what;
    EXPECT_NEAR(shown.g, own.g, 24) << what;
    EXPECT_NEAR(shown.b, own.b, 24) << what;
  }
  void ChooseTab(int tab) {
    home::FooterController::Instance->ChooseNewPanel(tab);
    Seconds(0.5);
  }

  std::unique_ptr<engine::RenderDevice> device_;
  std::unique_ptr<engine::Painter> painter_;
};

TEST_F(HomePicturesTest, WhatIsBuiltLaterAppearsWholeWhenItsScreenIsFirstShown) {
  StartWith([](state::GameMode& mode) {
    mode.Level = 12;
    mode.ProfileIndex = 5;
    mode.DecorSurface = 2;  // two rooms done: the catalogue shows their pictures
    mode.IsTutorialEnd = true;
    mode.isRated = true;
  });
  Draw();
  Frames(1);
  // The home's own profile picture: the player's avatar.
  const engine::Image* face = Home().MainFormprofile.get();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->sprite.bitmap, Home().ProfileIMG[5].bitmap);
  ExpectShown(*face, {0.5f, 0.5f}, "the home's profile picture");

  struct Case {
    const char* what;
    int tab;
    std::vector<std::string> path;  // a descendant of the tab, then children
    engine::Vec2 at;
  };
  const Case cases[] = {
      {"the shop tab's gift box", home::kShopTab, {"Pack0", "Box"}, {0.5f, 0.5f}},
      {"an avatar for sale in the profile shop", home::kProfileShopTab, {"Prof4", "ForSale", "Picture"}, {0.5f, 0.5f}},
      {"a room done before, in the catalogue", home::kCatalogTab, {"Room0", "Picture"}, {0.3f, 0.5f}},
  };
  for (const Case& c : cases) {
    ChooseTab(c.tab);
    engine::Object* o = Descendant(*scene_.tabs[size_t(c.tab)], c.path[0]);
    for (size_t i = 1; o && i < c.path.size(); ++i) o = o->FindChild(c.path[i]);
    ASSERT_NE(o, nullptr) << c.what;
    const auto* image = o->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite) << c.what << " has no picture";
    ExpectShown(*image, c.at, c.what);
  }
}

}  // namespace
}  // namespace home_test
