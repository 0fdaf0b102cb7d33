/*
 * Checks three visual components through what they leave in the engine's own objects: the trail's
 * points and emitting flag, the label's glyph quads and the sprite renderer's property block. No
 * pixels are compared. The trail test depends on stepped time, while the curved text and shadow
 * tests read their results without stepping a frame. Each test builds its objects in the fresh
 * world of the shell fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/label.h"
#include "engine/presentation.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/trail_renderer.h"
#include "shell_env.h"
#include "state/curved_text.h"
#include "state/fake_shadow.h"
#include "state/trail_helper.h"

namespace state_test {
namespace {

using VisualComponentsTest = ShellTest;

TEST_F(VisualComponentsTest, AShownTrailDrawsNoStreakAndEmitsAgainAfterItsTime) {
  engine::Object& o = World().CreateObject("Spark");
  auto& trail = o.AddComponent<engine::TrailRenderer>();
  trail.time = 0.5f;
  o.AddComponent<state::TrailHelper>();
  // Ten steps of 20 units, a frame each, give the trail a path to draw, so the zero count after
  // hiding means something.
  for (int x = 0; x < 10; ++x) {
    o.GetTransform().SetPosition({x * 20.0f, 0, 0});
    H().StepFrames(1);
  }
  o.SetActive(false);
  EXPECT_EQ(trail.PositionCount(), 0);
  EXPECT_FALSE(trail.emitting);
  // Moved while hidden: a trail that kept its old points or emitted at once would draw a streak
  // across this jump.
  o.GetTransform().SetPosition({900, 900, 0});
  o.SetActive(true);
  // The wait is 1.02 x 0.5 = 0.51 s. At 0.45 s the trail must still be silent; the next 0.1 s
  // brings it to 0.55 s, just past the end.
  H().StepSeconds(0.45);
  EXPECT_FALSE(trail.emitting);
  EXPECT_EQ(trail.PositionCount(), 0);
  H().StepSeconds(0.1);
  EXPECT_TRUE(trail.emitting) << "after 1.02 x 0.5 s";
}

class CurvedTextTest : public ShellTest {
 protected:
  // The base set-up must come first, since World() reaches into the harness it creates.
  void SetUp() override {
    ShellTest::SetUp();
    engine::InstallPresentation(World());
  }
  // The curve is set before the forced mesh update, so the quads returned are already bent. Each
  // call adds another object named "Title".
  const engine::TextLayout& Bend(const std::string& text, float curve) {
    engine::Object& o = World().CreateObject("Title");
    engine::RectOf(o).Place({0.5f, 0.5f}, {900, 200});
    auto& label = o.AddComponent<engine::Label>();
    label.SetText(text);
    label.EditStyle().size = 60;
    o.AddComponent<state::CurvedText>().curve = curve;
    return label.ForceMeshUpdate();
  }
  // Angle in radians of the edge from corner 0 to corner 1, the upper edge of an upright letter.
  // With y pointing up, a positive angle rises to the right.
  static float Tilt(const engine::GlyphQuad& q) {
    return std::atan2(q.corners[1].y - q.corners[0].y, q.corners[1].x - q.corners[0].x);
  }
};

// Seven equal letters put quads[3] exactly in the middle. The left end rises toward it and the
// right end falls away from it, hence the opposite signs.
TEST_F(CurvedTextTest, TheMiddleIsHighestAndTheEndsTurnAwayFromIt) {
  const auto& quads = Bend("OOOOOOO", 30).quads;
  ASSERT_EQ(quads.size(), 7u);
  const auto& left = quads.front();
  const auto& mid = quads[3];
  const auto& right = quads.back();
  EXPECT_GT(mid.corners[0].y, left.corners[0].y);
  EXPECT_GT(mid.corners[0].y, right.corners[0].y);
  EXPECT_LT(left.corners[0].x, right.corners[0].x);
  EXPECT_NEAR(Tilt(mid), 0, 0.01);
  EXPECT_GT(Tilt(left), 0.05f);
  EXPECT_LT(Tilt(right), -0.05f);
  EXPECT_GT(mid.corners[0].y, mid.corners[3].y) << "letters stay upright";
}

// One letter has no neighbours to spread along the curve, a case where a position taken relative
// to the text's width could go wrong.
TEST_F(CurvedTextTest, ASingleCharacterStaysUnturnedAndCurveZeroStaysNearlyFlat) {
  const auto& one = Bend("A", 30).quads;
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(Tilt(one[0]), 0, 1e-4);
  const auto& flat = Bend("OOOOOOO", 0).quads;
  for (const auto& q : flat) EXPECT_NEAR(Tilt(q), 0, 1e-3);
  EXPECT_NEAR(flat.front().corners[0].y, flat[3].corners[0].y, 0.5f);
}

TEST_F(CurvedTextTest, ABendAskedForByHandBendsOnceAsADrawPassDoes) {
  // Held by value, since the later call bends the same label again and the two results must be
  // compared.
  const std::vector<engine::GlyphQuad> pass = Bend("OOOOOOO", 30).quads;
  engine::Object* title = World().Find("Title");
  ASSERT_NE(title, nullptr);
  // Bending quads that are already bent would double the curve and move the corners away from the
  // first pass.
  title->GetComponent<state::CurvedText>()->UpdateTextCurve();
  const auto& byHand = title->GetComponent<engine::Label>()->Drawn().quads;
  ASSERT_EQ(byHand.size(), pass.size());
  for (size_t i = 0; i < pass.size(); ++i)
    for (size_t c = 0; c < 4; ++c) {
      EXPECT_NEAR(byHand[i].corners[c].x, pass[i].corners[c].x, 1e-3) << "quad " << i << " corner " << c;
      EXPECT_NEAR(byHand[i].corners[c].y, pass[i].corners[c].y, 1e-3) << "quad " << i << " corner " << c;
    }
}

TEST_F(VisualComponentsTest, AFakeShadowWritesTheSpritesSizePivotAndOffset) {
  engine::Object& o = World().CreateObject("Crate");
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  auto bitmap = std::make_shared<engine::Bitmap>(40, 20);
  r.sprite = engine::Sprite::Of(bitmap);
  r.sprite.pivot = {0.25f, 0};
  o.GetTransform().SetLocalScale({2, 3, 1});
  o.AddComponent<state::FakeShadow>().Offset = {0.08f, -0.05f};
  // Offset is scene data: a copy made from the set-up object carries it.
  engine::Object& copy = World().Instantiate(o);
  // Read from the copy with no frame stepped, so the values must be written by the time the object
  // has been instantiated.
  const auto& block = copy.GetComponent<engine::SpriteRenderer>()->PropertyBlock();
  const auto size = block.GetVector("_SpriteSizeRel");
  // Bitmap size times local scale: 40 x 2 = 80 and 20 x 3 = 60. _SpriteSize below stays at the
  // unscaled 40 by 20.
  EXPECT_FLOAT_EQ(size[0], 80);
  EXPECT_FLOAT_EQ(size[1], 60);
  EXPECT_FLOAT_EQ(block.GetVector("_SpritePivot")[0], 0.25f);
  EXPECT_FLOAT_EQ(block.GetVector("_SpritePivot")[1], 0);
  EXPECT_FLOAT_EQ(block.GetVector("_SpriteSize")[0], 40);
  EXPECT_FLOAT_EQ(block.GetVector("_SpriteSize")[1], 20);
  ASSERT_TRUE(block.HasVector("_Offset"));
  EXPECT_FLOAT_EQ(block.GetVector("_Offset")[0], 0.08f);
  EXPECT_FLOAT_EQ(block.GetVector("_Offset")[1], -0.05f);
}

}  // namespace
}  // namespace state_test
