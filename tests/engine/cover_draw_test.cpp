// What an opaque full-screen cover hides is not drawn at all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/image.h"
#include "engine/painter.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Counts how often it is asked to draw, so a count of 0 means the renderer skipped it.
class CountedGraphic final : public ComponentOf<CountedGraphic, Graphic> {
 public:
  void Draw(Painter&, const DrawContext&) override { ++draws; }
  int draws = 0;
};

TEST(CoverDrawTest, OnlyAnOpaqueCoverOverTheWholeViewHidesWhatIsBelowIt) {
  struct Case {
    const char* what;
    float alpha;
    Vec2 size;
    bool hidden;
  };
  const Case cases[] = {
      {"opaque over the whole view", 1, {1080, 1920}, true},
      {"larger than the view", 1, {1400, 2400}, true},
      {"fading", 0.6f, {1080, 1920}, false},
      {"not over the whole view", 1, {1080, 1000}, false},
  };
  // A fresh fixture for each case keeps draw counts and covers from carrying over.
  for (const Case& c : cases) {
    testing::UiFixture ui;
    // The screen has the proportions of 1080 by 1920 at a tenth of the size, so the first cover
    // fits it exactly.
    const testing::HeadlessScreen screen(ui.world(), 108, 192);

    Object& below = ui.world().CreateObject("Below", ui.canvasObject);
    RectOf(below).Place({0.5f, 0.5f}, {200, 200});
    auto& counted = below.AddComponent<CountedGraphic>();
    // Created after the graphic under the same parent, so it lies on top of it.
    Object& cover = ui.world().CreateObject("Cover", ui.canvasObject);
    RectOf(cover).Place({0.5f, 0.5f}, c.size);
    cover.AddComponent<Image>().color = {0.1f, 0.05f, 0.2f, c.alpha};

    ui.harness.StepFrames(2);
    // The three conditions are joint: alpha 0.6 or a height of 1000 alone keeps the graphic drawn.
    EXPECT_EQ(counted.draws == 0, c.hidden) << c.what;
  }
}

}  // namespace
}  // namespace engine
