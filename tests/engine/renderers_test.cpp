// World renderers and particles: what they cover, how they age, how they end,
// and the order they draw in.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/line_renderer.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/trail_renderer.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// A 200 by 100 pixel bitmap at 2 pixels per unit is 100 by 50 units. The x scale of 2 stretches it
// to 200 by 50. The pivot a quarter of the way across then puts the left edge 50 units left of the
// object, at 10 - 50 = -40.
TEST(SpriteRendererTest, BoundsFollowPivotPixelsPerUnitAndScale) {
  UiFixture ui;
  Object& o = ui.world().CreateObject("Sprite");
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::Of(std::make_shared<Bitmap>(200, 100));
  r.sprite.pivot = {0.25f, 0};
  r.sprite.pixelsPerUnit = 2;
  o.GetTransform().SetPosition({10, 20, 0});
  o.GetTransform().SetLocalScale({2, 1, 1});
  const Rect b = r.WorldBounds();
  EXPECT_FLOAT_EQ(b.x, 10 - 0.25f * 100 * 2);
  EXPECT_FLOAT_EQ(b.y, 20);
  EXPECT_FLOAT_EQ(b.width, 200);
  EXPECT_FLOAT_EQ(b.height, 50);
  // The pivot is given in bitmap pixels, 0.25 * 200 = 50, so neither pixelsPerUnit nor the
  // object's scale enters into it.
  EXPECT_EQ(r.PivotPixels(), Vec2(50, 0));
}

TEST(LineRendererTest, PointsAndBoundsIncludeTheWidth) {
  UiFixture ui;
  auto& line = ui.world().CreateObject("Line").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {100, 50, 0});
  line.startWidth = 10;
  line.endWidth = 4;
  const Rect b = line.WorldBounds();
  // Half the larger width, 10 / 2 = 5, pads both sides: x runs from -5 to 105. Padding the right
  // end by its own width of 4 would give 107 instead of 110.
  EXPECT_FLOAT_EQ(b.x, -5);
  EXPECT_FLOAT_EQ(b.width, 110);
  EXPECT_EQ(line.GetPosition(1), Vec3(100, 50, 0));
  Bug::ScopedNonFatal quiet;
  line.SetPosition(5, {1, 1, 1});  // past the count: refused
  EXPECT_EQ(line.PositionCount(), 2);
}

TEST(TrailRendererTest, RecordsWhileEmittingAndForgetsOldPoints) {
  UiFixture ui;
  Object& o = ui.world().CreateObject("Comet");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.1f;
  trail.minVertexDistance = 1;
  for (int i = 0; i < 4; ++i) {
    // The 10 unit steps exceed minVertexDistance, so each frame adds a point, and four frames are
    // too short for the first to reach the 0.1 second limit.
    o.GetTransform().SetPosition({float(i * 10), 0, 0});
    ui.harness.StepFrames(1);
  }
  EXPECT_EQ(trail.PositionCount(), 4);
  // Emission stops first, so that no fresh point is recorded while the old ones run out.
  trail.emitting = false;
  ui.harness.StepSeconds(0.2);  // every point is older than the trail's time
  EXPECT_EQ(trail.PositionCount(), 0);
  trail.emitting = true;
  ui.harness.StepFrames(2);
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0);
}

// Sets up one burst at time 0 with a fixed half-second lifetime, longer than the 0.2 second
// duration, so a system stops playing while its particles still live. Callers change the fields
// they need before the first step, since that step fires the burst.
ParticleSystem& Burst(UiFixture& ui, const char* name, int count) {
  auto& ps = ui.world().CreateObject(name).AddComponent<ParticleSystem>();
  ps.bursts = {{0, count}};
  ps.startLifetime = {0.5f, 0.5f};
  ps.duration = 0.2f;
  return ps;
}

TEST(ParticleSystemTest, BurstEmitsItsCountOnceAndParticlesDieAtTheirLifetime) {
  UiFixture ui;
  ParticleSystem& ps = Burst(ui, "Burst", 25);
  ui.harness.StepFrames(1);
  EXPECT_EQ(ps.ParticleCount(), 25);
  // Just over 0.3 seconds in, the system is past its duration of 0.2 but its particles are short
  // of 0.5. That is the gap in which IsPlaying is false and particles remain.
  ui.harness.StepSeconds(0.3);
  EXPECT_EQ(ps.ParticleCount(), 25);  // no second burst after the duration
  EXPECT_FALSE(ps.IsPlaying());
  ui.harness.StepSeconds(0.3);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, MaxParticlesCapsABurstAndLoopingBurstsAgain) {
  UiFixture ui;
  ParticleSystem& ps = Burst(ui, "Burst", 50);
  ps.maxParticles = 30;
  ps.looping = true;
  // Two seconds keeps the first burst alive through the second, so the counts add up.
  ps.startLifetime = {2, 2};
  ui.harness.StepFrames(1);
  EXPECT_EQ(ps.ParticleCount(), 30);
  ps.maxParticles = 1000;
  ui.harness.StepSeconds(0.25);
  // The first burst gave 30 of its 50, and the second, with the cap raised, gives all 50. The 20
  // that were cut are dropped, not emitted later.
  EXPECT_EQ(ps.ParticleCount(), 80);
}

// The parameter is the cycle length in seconds.
class LoopingBursts : public ::testing::TestWithParam<float> {};

// Cycle lengths that are and are not whole numbers of frames.
TEST_P(LoopingBursts, EachCycleBurstsOnce) {
  UiFixture ui;
  ParticleSystem& ps = Burst(ui, "Burst", 10);
  ps.looping = true;
  ps.duration = GetParam();
  ps.startLifetime = {100, 100};
  // Stopping half a cycle after the fourth start keeps rounding from adding or losing a burst: 4 *
  // 10 = 40. The lifetime of 100 outlasts the longest run, 3.5 * 1.4 = 4.9 seconds.
  ui.harness.StepSeconds(3.5 * GetParam());  // cycles start at 0, d, 2d and 3d
  EXPECT_EQ(ps.ParticleCount(), 40);
}

INSTANTIATE_TEST_SUITE_P(Durations, LoopingBursts, ::testing::Values(0.2f, 0.25f, 1.4f, 0.37f));

TEST(ParticleSystemTest, DestroyStopActionRemovesTheObjectOnceDone) {
  UiFixture ui;
  ParticleSystem& ps = Burst(ui, "Burst", 5);
  ps.stopAction = ParticleSystem::StopAction::Destroy;
  // The handle turns false when the object goes, whereas the reference ps must not be used after
  // that.
  Handle<Object> obj = &ps.GetObject();
  ui.harness.StepSeconds(0.3);
  EXPECT_TRUE(obj);  // particles still alive
  ui.harness.StepSeconds(0.4);
  EXPECT_FALSE(obj);
}

TEST(ParticleSystemTest, StartColourReachesEverySystemOfACopy) {
  UiFixture ui;
  Object& fx = ui.world().CreateObject("Effect");
  fx.AddComponent<ParticleSystem>();
  ui.world().CreateObject("Sparks", &fx).AddComponent<ParticleSystem>();
  Object& copy = ui.world().Instantiate(fx);
  const Color red{1, 0, 0, 1};
  // Both ends of the gradient are red, so any sample of it is red. The call is made on the root of
  // the copy and has to reach the child too.
  ParticleSystem::SetStartColorAll(copy, Gradient::Of(red, red));
  for (Object* o : {&copy, copy.Child(0)}) EXPECT_EQ(o->GetComponent<ParticleSystem>()->startColor.Evaluate(0.5f), red);
  EXPECT_NE(fx.GetComponent<ParticleSystem>()->startColor.Evaluate(0.5f), red);
}

TEST(ParticleSystemTest, CopiesOfOneEffectScatterDifferently) {
  UiFixture ui;
  ParticleSystem& ps = Burst(ui, "Burst", 20);
  ps.startSpeed = {100, 400};
  ps.startSize = {10, 50};
  Object& copy = ui.world().Instantiate(ps.GetObject());
  ui.harness.StepSeconds(0.1);
  auto* other = copy.GetComponent<ParticleSystem>();
  ASSERT_EQ(other->ParticleCount(), 20);
  // Speed and size are drawn from ranges, so two systems drawing the same random numbers would
  // spread to the same width.
  EXPECT_NE(ps.WorldBounds().width, other->WorldBounds().width);
}

TEST(GradientTest, EvaluatesBetweenKeysAndHoldsPastTheEnds) {
  const Gradient g{{{0.2f, {0, 0, 0, 1}}, {0.6f, {1, 1, 1, 1}}}};
  EXPECT_EQ(g.Evaluate(0), (Color{0, 0, 0, 1}));
  // 0.4 lies halfway between the keys at 0.2 and 0.6, hence halfway from black to white.
  EXPECT_FLOAT_EQ(g.Evaluate(0.4f).r, 0.5f);
  EXPECT_EQ(g.Evaluate(1), (Color{1, 1, 1, 1}));
}

// Gives the object names in draw order, first drawn first.
std::vector<std::string> DrawOrder(World& w) {
  std::vector<std::string> names;
  for (const DrawItem& item : CollectDrawList(w)) names.push_back(item.object->Name());
  return names;
}

TEST(DrawOrderTest, RenderersSortByOrderAndSortingGroupsKeepTheirMembersTogether) {
  UiFixture ui;
  ui.world().CreateObject("Board", ui.canvasObject).AddComponent<ShapeImage>();
  auto& late = ui.world().CreateObject("Late").AddComponent<SpriteRenderer>();
  late.sortingOrder = -1;
  Object& group = ui.world().CreateObject("Group");
  group.AddComponent<SortingGroup>().sortingOrder = 5;
  auto& inner2 = ui.world().CreateObject("Inner2", &group).AddComponent<SpriteRenderer>();
  inner2.sortingOrder = 2;
  auto& inner1 = ui.world().CreateObject("Inner1", &group).AddComponent<SpriteRenderer>();
  inner1.sortingOrder = 100;  // inside the group: above its sibling, still below "Top"
  auto& top = ui.world().CreateObject("Top").AddComponent<ParticleSystem>();
  top.sortingOrder = 50;
  // Compared without groups, Inner1 at 100 would come after Top at 50. The group's 5 decides
  // against outside renderers, and the members' own 2 and 100 only sort them within it.
  EXPECT_EQ(DrawOrder(ui.world()), (std::vector<std::string>{"Late", "Board", "Inner2", "Inner1", "Top"}));
}

}  // namespace
}  // namespace engine
