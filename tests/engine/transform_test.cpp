/*
 * Checks how an object's place, turn and size follow from its parent's, and what reparenting
 * keeps, refuses or reorders. SetUp gives P a position, a turn and a scale, and the tests then
 * read or change the pair. World values come from the chain of parents, so placing C in the world,
 * or moving it without letting it jump, means solving for new local values.
 */
#include <gtest/gtest.h>

#include "engine/harness.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  Harness h;
  // Members initialise in the order declared, so the harness has to stand before the world
  // reference, and P before C, which names it as its parent.
  World& w = h.GetWorld();
  Object& parent = w.CreateObject("P");
  Object& child = w.CreateObject("C", &parent);
  void SetUp() override {
    Transform& p = parent.GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});
  }
};

TEST_F(TransformTest, WorldPlacementComposesTheParents) {
  // Scaled by 2, turned a quarter counter-clockwise, moved by 10.
  ExpectNear(child.GetTransform().Position(), {10, 2, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
}

TEST_F(TransformTest, SettingTheWorldPositionRoundTrips) {
  // Seen from the parent that is (-6, 6); turned back by 90 degrees it is (6, 6), and divided by
  // the scale of 2 it is (3, 3).
  child.GetTransform().SetPosition({4, 6, 0});
  ExpectNear(child.GetTransform().Position(), {4, 6, 0});
  ExpectNear(child.GetTransform().LocalPosition(), {3, 3, 0});
}

TEST_F(TransformTest, ReparentKeepingTheWorldPlacement) {
  Object& other = w.CreateObject("O");
  other.GetTransform().SetLocalPosition({-5, 5, 0});
  other.GetTransform().SetLocalEulerAngles({0, 0, -30});
  other.GetTransform().SetLocalScale({0.5f, 4, 1});
  // With true the local values are solved again: under a parent at -30 degrees the child needs a
  // local turn of 120 to stay at 90.
  child.SetParent(&other, true);
  ExpectNear(child.GetTransform().Position(), {10, 2, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
  EXPECT_EQ(other.LastChild(), &child);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(TransformTest, ReparentKeepingTheLocalPlacement) {
  Object& other = w.CreateObject("O");
  other.GetTransform().SetLocalPosition({-5, 5, 0});
  child.SetParent(&other, false);
  ExpectNear(child.GetTransform().LocalPosition(), {1, 0, 0});
  ExpectNear(child.GetTransform().Position(), {-4, 5, 0});
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonTheChild) {
  // Solving for the local position divides by the parent's scale, so a scale of zero must not
  // leave infinity or NaN behind.
  parent.GetTransform().SetLocalScale({0, 0, 0});
  child.GetTransform().SetPosition({1, 1, 0});
  const Vec3 p = child.GetTransform().LocalPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TransformTest, MovingUnderADescendantIsRefused) {
  Bug::ScopedNonFatal quiet;
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, ChildOrderAndLookups) {
  Object& b = w.CreateObject("B", &parent);
  Object& c = w.CreateObject("C2", &parent);
  // Created as C, B, C2; moving C2 to index 0 gives C2, C, B, so B ends at index 2.
  c.SetSiblingIndex(0);
  EXPECT_EQ(parent.Child(0), &c);
  EXPECT_EQ(parent.Child(1), &child);
  EXPECT_EQ(parent.LastChild(), &b);
  EXPECT_EQ(b.SiblingIndex(), 2);
  c.SetAsLastSibling();
  EXPECT_EQ(parent.LastChild(), &c);
  EXPECT_EQ(parent.FindChild("B"), &b);
  EXPECT_EQ(parent.FindChild("Nope"), nullptr);
  Bug::ScopedNonFatal quiet;
  EXPECT_EQ(parent.Child(9), nullptr);
}

TEST_F(TransformTest, ReparentUnderAnInactiveObjectHidesTheChild) {
  Object& hidden = w.CreateObject("H");
  hidden.SetActive(false);
  child.SetParent(&hidden);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
}
}  // namespace
}  // namespace engine
