// The flying collectible: its path, its timing and its callback.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/harness.h"
#include "engine/random.h"
#include "state/collectible_ui.h"

namespace state {
namespace {

// A template whose path position runs linearly over `length` seconds.
engine::Template Flyer(float length, float destroyWait, float curveAmount) {
  // Captures by value, because the builder runs when a copy is created, after Flyer has returned
  // and its parameters are gone.
  return {"Flyer", [=](engine::Object& root) {
            auto& ui = root.AddComponent<CollectibleUI>();
            engine::Object& g = root.GetWorld().CreateObject("Graphic", &root);
            ui.graphic = &g;
            ui.moveCurve = engine::AnimationCurve::Linear(0, 0, length, 1);
            ui.scaleCurve = engine::AnimationCurve::Constant(1);
            ui.destroyWait = destroyWait;
            ui.curveAmount = curveAmount;
          }};
}

class CollectibleUITest : public ::testing::Test {
 protected:
  // Flights start with a random jitter, so a fixed seed keeps the positions the same on each run.
  CollectibleUITest() { engine::Random::Seed(11); }
  // Starts a flight whose callback notes the world time of arrival, which lets tests check both
  // that it was called and when.
  CollectibleUI* Fly(const engine::Template& t, engine::Vec3 from, engine::Vec3 to, float curve, int direction) {
    return CollectibleUI::Create(world(), t, nullptr, from, to, [this] { arrivedAt = world().GetTime().Now(); },
                                 curve, direction);
  }
  engine::World& world() { return harness.GetWorld(); }
  engine::Harness harness;
  // Stays below zero until the callback has run.
  double arrivedAt = -1;
};

TEST_F(CollectibleUITest, WithoutABendThePathIsStraight) {
  CollectibleUI* c = Fly(Flyer(1, 0.1f, 0), {0, 0, 0}, {300, 0, 0}, 0, 1);
  // The copy destroys itself at the end of its flight. The handle turns false then, which ends the
  // loop, while the raw pointer would dangle.
  engine::Handle<CollectibleUI> h = c;
  float worst = 0;
  while (h) {
    worst = std::max(worst, std::abs(h->GetTransform().Position().y));
    harness.StepFrames(1);
  }
  EXPECT_LE(worst, 0.11f) << "only the start jitter leaves the line";
  EXPECT_GT(arrivedAt, 0);
}

TEST_F(CollectibleUITest, ABendOfOneGoesLeftOfTheFlightAndMinusOneRight) {
  for (int direction : {1, -1}) {
    engine::Handle<CollectibleUI> h = Fly(Flyer(1, 0.1f, 0), {0, 0, 0}, {300, 0, 0}, 100, direction);
    harness.StepSeconds(0.25);
    ASSERT_TRUE(h);
    // Flying along +x, left is +y.
    EXPECT_GT(h->GetTransform().Position().y * float(direction), 10);
    // Lets this flight finish before the next one starts.
    harness.StepSeconds(1);
  }
}

TEST_F(CollectibleUITest, ACurveOfOneSecondFliesInHalfASecond) {
  Fly(Flyer(1, 0.02f, 0), {0, 0, 0}, {100, 0, 0}, 0, 1);
  harness.StepSeconds(1);
  // The tolerance is two and a half frames of 1/60 s, as arrival can only be seen on a frame.
  EXPECT_NEAR(arrivedAt, 0.5, 2.5 / 60);
}

TEST_F(CollectibleUITest, AFlightToItsOwnStartStaysAndStillCallsBack) {
  engine::Random::Seed(1);
  engine::Handle<CollectibleUI> h = Fly(Flyer(0.5f, 0.1f, 0), {0, 0, 0}, {0, 0, 0}, 0, 1);
  harness.StepSeconds(0.1);
  ASSERT_TRUE(h);
  // Start and target are the same point, so the path has no direction. A position that became NaN
  // would fail this comparison too.
  EXPECT_LT(h->GetTransform().Position().xy().Length(), 0.2f);
  harness.StepSeconds(1);
  EXPECT_FALSE(h) << "the copy removes itself";
  EXPECT_GT(arrivedAt, 0);
}

TEST_F(CollectibleUITest, ACopyUnderAScaledParentKeepsUnitSizeInTheWorld) {
  engine::Object& parent = world().CreateObject("Parent");
  parent.GetTransform().SetLocalScale({4, 4, 4});
  CollectibleUI* c = CollectibleUI::Create(world(), Flyer(1, 0.1f, 0), &parent, {}, {10, 0, 0}, nullptr, 0, 1);
  // Under a parent scaled by 4 the copy needs a local scale of 1/4 to come out at 1.
  EXPECT_FLOAT_EQ(c->GetTransform().LossyScale().x, 1);
}

// At 0.5 the two legs give (5, 5) and (15, 5), and their midpoint is (10, 5): the middle point
// bends the path without lying on it.
TEST(CollectibleUITriLerpTest, ClampsItsParameter) {
  const engine::Vec3 a{0, 0, 0}, b{10, 10, 0}, c{20, 0, 0};
  EXPECT_EQ(CollectibleUI::TriLerp(a, b, c, -1), a);
  EXPECT_EQ(CollectibleUI::TriLerp(a, b, c, 2), c);
  EXPECT_EQ(CollectibleUI::TriLerp(a, b, c, 0.5f), (engine::Vec3{10, 5, 0}));
}

}  // namespace
}  // namespace state
