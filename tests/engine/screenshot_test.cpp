// A frame drawn headless, checked by its colours at known points (never
// pixel by pixel against a stored image).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/art.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/painter.h"
#include "engine/particle_system.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// In bytes this is about 26, 51, 204. The red of 26 is the number the half-faded panel is worked
// out from further down.
constexpr Color kBlue{0.1f, 0.2f, 0.8f, 1};

// A 540 x 960 frame: half a pixel per canvas unit.
struct Frame : ::testing::Test {
  // The device comes first, since the painter keeps drawing through it. One Viewport goes to both
  // the ScreenSpace service and the painter, so layout and drawing agree on the scale.
  void SetUp() override {
    auto made = RenderDevice::Create({.width = 540, .height = 960, .headless = true});
    ASSERT_TRUE(made.device) << made.error;
    device = std::move(made.device);
    Viewport v;
    v.deviceWidth = 540;
    v.deviceHeight = 960;
    ui.world().Service<ScreenSpace>().SetViewport(v);
    painter = std::make_unique<Painter>(*device, v);
    ui.world().Service<RenderSystem>().Attach(painter.get());
    // Covers the whole 1080 x 1920 canvas, with the origin in its middle. Made first, it lies
    // under whatever a test adds later.
    ui.Box("Background", {-540, -960, 1080, 1920}).GetComponent<ShapeImage>()->color = kBlue;
  }
  // Takes the painter away from the render system while both are alive; the members are destroyed
  // only after this.
  void TearDown() override { ui.world().Service<RenderSystem>().Attach(nullptr); }
  // At and CountNear read the bitmap stored here, so a change to the scene shows only after
  // another Draw.
  void Draw() {
    ui.harness.StepFrames(1);
    frame = device->ReadPixels();
  }
  // Colour at a canvas point.
  Color32 At(Vec2 p) const {
    const Vec2 d = painter->View().CanvasToDevice(p);
    return frame.At(int(d.x), int(d.y));
  }
  // Pixels inside a canvas rectangle that are close to `c`.
  int CountNear(Rect r, Color32 c, int tol = 40) const {
    // A step of 2 canvas units is one device pixel at this scale, so the result counts pixels: a
    // 600 x 140 rectangle gives 300 x 70 = 21000 samples. Alpha is not compared.
    int n = 0;
    for (float y = r.y; y < r.y + r.height; y += 2)
      for (float x = r.x; x < r.x + r.width; x += 2) {
        const Color32 p = At({x, y});
        n += std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
      }
    return n;
  }
  // Members go in reverse order, so the painter is destroyed before the device it draws on, and
  // the world last.
  UiFixture ui;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Painter> painter;
  Bitmap frame;
};

bool Near(Color32 a, Color32 b, int tol = 24) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(Frame, PanelsPicturesTextAndBurstsShowTheirColours) {
  ShapeImage& panel = *ui.Box("Panel", {-400, 500, 800, 300}).GetComponent<ShapeImage>();
  panel.color = {1, 0.6f, 0.1f, 1};
  // The point tested at (-394, 506) is 6 units in from both edges. The corner's circle is centred
  // on (-340, 560), about 76 units away, which is more than the radius of 60.
  panel.cornerRadius = 60;
  Object& text = ui.world().CreateObject("Title", &panel.GetObject());
  // Centred on the panel at (0, 650), the label's box reaches from y = 550 to 750. The strip
  // checked for stray white starts at 760, still on the panel.
  RectOf(text).Place({0.5f, 0.5f}, {700, 200});
  auto& label = text.AddComponent<Label>();
  label.SetText("مرحله ۱۲");
  label.EditStyle().size = 120;
  label.EditStyle().bold = true;

  Object& heart = ui.world().CreateObject("Heart", ui.canvasObject);
  RectOf(heart).Place({0.5f, 0.5f}, {300, 300}, {0, 0});
  heart.AddComponent<Image>().sprite = Sprite::OfLasting(Art::Get("heart"));

  Object& fx = ui.world().CreateObject("Burst", ui.canvasObject);
  fx.GetTransform().SetLocalPosition({0, -600, 0});
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.bursts = {{0, 40}};
  // Without speed the particles stay on the emitter, so the sampled point (0, -600) is covered.
  ps.startSpeed = {0, 0};
  ps.startSize = {200, 200};
  ps.startColor = Gradient::Of({0, 1, 0, 1}, {0, 1, 0, 1});

  Draw();
  EXPECT_TRUE(Near(At({-500, -900}), ToColor32(kBlue)));
  EXPECT_TRUE(Near(At({-394, 506}), ToColor32(kBlue)));  // the panel's rounded corner is cut
  EXPECT_TRUE(Near(At({-350, 650}), {255, 153, 26, 255}));
  EXPECT_GT(CountNear({-300, 580, 600, 140}, {255, 255, 255, 255}), 200);  // the title's white glyphs
  EXPECT_EQ(CountNear({-380, 760, 760, 30}, {255, 255, 255, 255}), 0);   // nothing above the text
  // The background has green 51 too, so it is the red above 180, against the background's 26, that
  // proves the heart was drawn.
  const Color32 h = At({0, 0});
  EXPECT_GT(h.r, 180);
  EXPECT_LT(h.g, 90);
  const Color32 g = At({0, -600});
  EXPECT_GT(g.g, 200);
  EXPECT_LT(g.r, 60);
}

// A reaches from -300 to 0 and B from -150 to 150 on both axes. (-250, -250) lies in A alone,
// (-50, -50) in both, where B was made later and wins.
TEST_F(Frame, PanelGroupAlphaFadesAndLaterSiblingsCoverEarlierOnes) {
  Object& a = ui.Box("A", {-300, -300, 300, 300});
  a.GetComponent<ShapeImage>()->color = {1, 0, 0, 1};
  Object& b = ui.Box("B", {-150, -150, 300, 300});
  b.GetComponent<ShapeImage>()->color = {0, 1, 0, 1};
  Object& c = ui.Box("C", {200, 200, 200, 200});
  c.GetComponent<ShapeImage>()->color = {1, 1, 1, 1};
  c.AddComponent<CanvasGroup>().alpha = 0;
  Draw();
  EXPECT_TRUE(Near(At({-250, -250}), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At({-50, -50}), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At({300, 300}), ToColor32(kBlue)));
  c.GetComponent<CanvasGroup>()->alpha = 0.5f;
  Draw();
  const Color32 half = At({300, 300});
  // White at half alpha over the background's red: (255 + 26) / 2 = 140.
  EXPECT_NEAR(half.r, (255 + 26) / 2, 8);
}

TEST_F(Frame, FrameWritesToPng) {
  Draw();
  const auto file = std::filesystem::temp_directory_path() / "velumbra_frame_test.png";
  // An assert, because file_size throws when there is no file.
  ASSERT_TRUE(device->SavePng(file));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Frame, BlinkBrightensFromItsStartTimeAndOutlineDrawsAroundThePicture) {
  auto white = std::make_shared<Bitmap>(8, 8, Color32{255, 255, 255, 255});
  Object& o = ui.world().CreateObject("Item", ui.canvasObject);
  RectOf(o).Place({0.5f, 0.5f}, {200, 200});
  auto& img = o.AddComponent<Image>();
  img.sprite = Sprite::Of(white);
  // A mid grey, 102 of 255, leaves the blink room to brighten by more than 80.
  img.color = {0.4f, 0.4f, 0.4f, 1};
  auto& outline = o.AddComponent<Outline>();
  outline.effectColor = {1, 1, 0, 1};
  // The picture ends at x = -100 and the outline reaches 20 further, so (-110, 0) is background
  // without the outline and yellow with it.
  outline.distance = {20, 20};
  outline.SetEnabled(false);
  Draw();
  const Color32 before = At({0, 0});
  EXPECT_TRUE(Near(At({-110, 0}), ToColor32(kBlue)));

  auto blink = Material::Create(Shading::Blink);
  // Starting the blink at the world's present time puts the next Draw at the very beginning of a
  // pulse.
  blink->SetFloat("_StartTime", float(ui.world().GetTime().Now()));
  img.material = blink;
  outline.SetEnabled(true);
  Draw();
  EXPECT_NEAR(At({0, 0}).r, before.r, 12);  // a blink starts dark
  EXPECT_TRUE(Near(At({-110, 0}), {255, 255, 0, 255}));
  ui.harness.StepSeconds(1 / 3.0 - 1 / 60.0);  // half a pulse at 1.5 pulses a second
  Draw();
  EXPECT_GT(At({0, 0}).r, before.r + 80);
  // Back on its default material the picture must return to its first grey, however far the blink
  // had got.
  img.ResetMaterial();
  Draw();
  EXPECT_NEAR(At({0, 0}).r, before.r, 2);
}

TEST_F(Frame, RenderersTellWhenTheyComeIntoViewAndLeave) {
  Object& o = ui.world().CreateObject("Sprite");
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Of(std::make_shared<Bitmap>(10, 10, Color32{255, 0, 0, 255}));
  std::vector<bool> seen;
  // Added before the first Draw, so coming into view is reported too. Three frames give only two
  // calls: the last one changes nothing and is not reported.
  r.AddVisibilityListener([&](bool v) { seen.push_back(v); });
  Draw();
  o.GetTransform().SetPosition({5000, 0, 0});
  Draw();
  Draw();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
