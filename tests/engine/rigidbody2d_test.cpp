/*
 * Steps a physics world through a harness and compares where bodies end up with simple closed
 * formulas, within tolerances that allow for fixed steps. The fixture builds bodies on plain
 * objects, and positions are read back from the object's transform, so the checks also cover the
 * body writing its motion to the object. Tests that need exact numbers set gravity themselves
 * before stepping; the others run under the world's default. Later tests cover the opposite
 * direction, where moving, hiding, copying or destroying the object has to carry over to its body.
 */
#include "engine/rigidbody2d.h"

#include <gtest/gtest.h>

#include "engine/harness.h"
#include "engine/object.h"
#include "engine/physics_world.h"

using namespace engine;

namespace {

class Rigidbody2DTest : public ::testing::Test {
 protected:
  // The object is placed before the component is added, so the body starts out at the given
  // position. Mass and gravity scale are left at their defaults for the test to change.
  Rigidbody2D& MakeBody(Vec3 at, BodyType type = BodyType::Dynamic) {
    Object& o = harness_.GetWorld().CreateObject("Piece");
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    return body;
  }
  static Vec3 At(const Rigidbody2D& body) { return body.GetTransform().Position(); }

  Harness harness_;
};

TEST_F(Rigidbody2DTest, DynamicBodyFallsUnderGravity) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, -100});
  Rigidbody2D& body = MakeBody({200, 500, 3});
  harness_.StepSeconds(1.0);
  // Half of g t squared, give or take the step's own discretisation.
  EXPECT_NEAR(At(body).y, 500 - 50, 3);
  EXPECT_NEAR(At(body).x, 200, 1e-3);
  EXPECT_EQ(At(body).z, 3);  // depth is the object's own
  EXPECT_NEAR(body.Velocity().y, -100, 3);
}

TEST_F(Rigidbody2DTest, GravityScaleFloatsScalesAndReverses) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, -100});
  struct Case { float scale; float expectedY; };
  // The expected height is 500 - 0.5 * 100 * scale after one second: scale 2 falls 100 to 400, and
  // scale -1 rises 50 to 550.
  const Case cases[] = {{0, 500}, {2, 400}, {-1, 550}};
  std::vector<Rigidbody2D*> bodies;
  for (const Case& c : cases) {
    bodies.push_back(&MakeBody({0, 500}));
    bodies.back()->SetGravityScale(c.scale);
  }
  harness_.StepSeconds(1.0);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_NEAR(At(*bodies[i]).y, cases[i].expectedY, 5) << cases[i].scale;
}

TEST_F(Rigidbody2DTest, KinematicBodyKeepsItsVelocityAndIgnoresPushes) {
  Rigidbody2D& body = MakeBody({0, 0}, BodyType::Kinematic);
  body.SetVelocity({120, -30});
  // On a dynamic body this impulse would change the y velocity, so the unchanged -30 below shows
  // that neither it nor gravity had a say.
  body.AddForce({0, 5000}, ForceMode::Impulse);
  harness_.StepSeconds(1.0);
  EXPECT_NEAR(At(body).x, 120, 2.5);
  EXPECT_NEAR(At(body).y, -30, 1);
  EXPECT_NEAR(body.Velocity().x, 120, 1e-3);
  EXPECT_NEAR(body.Velocity().y, -30, 1e-3);
}

TEST_F(Rigidbody2DTest, StaticBodyStaysPut) {
  Rigidbody2D& body = MakeBody({10, 20}, BodyType::Static);
  body.AddForce({5000, 0}, ForceMode::Impulse);
  harness_.StepSeconds(0.5);
  // Compared exactly, as a static body should not drift even by a rounding error.
  EXPECT_EQ(At(body), (Vec3{10, 20, 0}));
}

TEST_F(Rigidbody2DTest, ImpulseAndTorqueMoveByMassAndInertia) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, 0});
  Rigidbody2D& light = MakeBody({0, 0});
  Rigidbody2D& heavy = MakeBody({0, 0});
  // Mass is set before the impulse, because the impulse is turned into velocity when it is
  // applied: 500 / 2 = 250. The light body keeps the default mass, which divides by 1.
  heavy.SetMass(2);
  for (Rigidbody2D* b : {&light, &heavy}) {
    b->SetInertia(100);
    b->AddForce({500, 0}, ForceMode::Impulse);
    b->AddTorque(50, ForceMode::Impulse);
  }
  // No step has run yet, so an impulse shows in the velocity at once.
  EXPECT_NEAR(light.Velocity().x, 500, 1e-2);
  EXPECT_NEAR(heavy.Velocity().x, 250, 1e-2);
  // 50 / 100 radians per second, counter-clockwise.
  EXPECT_NEAR(light.AngularVelocity(), 0.5f * 57.29578f, 0.05f);
  harness_.StepSeconds(1.0);
  EXPECT_NEAR(At(light).x, 500, 10);
  // Half a radian per second for one second turns the object about 28.6 degrees.
  EXPECT_NEAR(light.GetTransform().EulerAngles().z, 0.5f * 57.29578f, 1.0f);

  // A force acts for one step only.
  Rigidbody2D& pushed = MakeBody({0, 0});
  harness_.StepFrames(1);
  pushed.AddForce({1000, 0});
  harness_.StepSeconds(0.5);
  // One fixed step's worth of 1000. Were the force kept for the whole half second, the velocity
  // would come near 500.
  EXPECT_NEAR(pushed.Velocity().x, 1000 * harness_.GetWorld().GetTime().FixedDeltaTime(), 1e-2);
}

TEST_F(Rigidbody2DTest, CodeThatMovesTheObjectMovesTheBody) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, 0});
  Rigidbody2D& body = MakeBody({0, 0});
  body.SetVelocity({100, 0});
  harness_.StepSeconds(0.5);
  // By now the body has reached about x 50. The new position replaces that, while the velocity of
  // 100 stays and adds another 50 from x 1000.
  body.GetTransform().SetPosition({1000, 1000, 0});
  harness_.StepSeconds(0.5);
  EXPECT_NEAR(At(body).x, 1050, 2.5);
  EXPECT_NEAR(At(body).y, 1000, 1e-2);
}

TEST_F(Rigidbody2DTest, HiddenBodyPausesAndResumes) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, 0});
  Rigidbody2D& body = MakeBody({0, 0});
  body.SetVelocity({100, 0});
  body.GetObject().SetActive(false);
  harness_.StepSeconds(0.5);
  // Exact, since no step may move a hidden body.
  EXPECT_EQ(At(body).x, 0);
  body.GetObject().SetActive(true);
  harness_.StepSeconds(0.5);
  // The velocity set before hiding is still there: 100 for half a second. The hidden time is not
  // made up, or x would be near 100.
  EXPECT_NEAR(At(body).x, 50, 2.5);

  harness_.GetWorld().Destroy(body.GetObject());
  harness_.StepSeconds(0.1);  // freed with its object; the step goes on
}

TEST_F(Rigidbody2DTest, CopiedObjectGetsABodyOfItsOwn) {
  harness_.GetWorld().Service<PhysicsWorld2D>().SetGravity({0, 0});
  Rigidbody2D& original = MakeBody({0, 0});
  original.SetVelocity({100, 0});
  Object& copy = harness_.GetWorld().Instantiate(original.GetObject());
  auto* body = copy.GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The copy starts with the velocity the original had when it was copied.
  EXPECT_NEAR(body->Velocity().x, 100, 1e-3);
  body->SetVelocity({0, 100});
  harness_.StepSeconds(0.5);
  EXPECT_NEAR(At(original).x, 50, 2.5);
  EXPECT_NEAR(At(original).y, 0, 1e-3);
  EXPECT_NEAR(At(*body).x, 0, 1e-3);
  EXPECT_NEAR(At(*body).y, 50, 2.5);
  harness_.GetWorld().Destroy(copy);
  harness_.StepSeconds(0.1);
  // 0.6 seconds at 100 in all: destroying the copy leaves the original's body moving as before.
  EXPECT_NEAR(At(original).x, 60, 2.5);
}

}  // namespace
