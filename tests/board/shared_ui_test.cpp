// Click binding and the animated line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/harness.h"
#include "state/button_extension.h"
#include "state/line_controller.h"

namespace state {
namespace {

// Both helpers fill one code-action slot, so the TwoParameter binding displaces the earlier
// SingleParameter one, while the action added through AddSceneAction stays and runs first on each
// click. Two clicks therefore record four entries and none that starts with "first".
TEST(ButtonExtensionTest, BindingAgainReplacesTheCodeActionAndKeepsTheSceneAction) {
  engine::Harness harness;
  engine::Object& o = harness.GetWorld().CreateObject("Button");
  auto& button = o.AddComponent<engine::Button>();
  std::vector<std::string> calls;
  button.onClick.AddSceneAction([&] { calls.push_back("scene"); });
  std::string name = "L_Floor";
  ButtonExtension::SingleParameter(button, name, [&](const std::string& p) { calls.push_back("first " + p); });
  name = "changed";  // the argument was fixed at binding time
  ButtonExtension::TwoParameter(button, std::string("K_Wall"), 7,
                                [&](const std::string& p, int q) { calls.push_back(p + " " + std::to_string(q)); });
  button.Click();
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "K_Wall 7", "scene", "K_Wall 7"}));
}

TEST(LineControllerTest, FollowsItsTargetAndFlipsItsTexturesThirtyTimesASecond) {
  engine::Harness harness;
  engine::World& world = harness.GetWorld();
  engine::Object& o = world.CreateObject("Line");
  auto& line = o.AddComponent<engine::LineRenderer>();
  auto& controller = o.AddComponent<LineController>();
  // Read before a frame is stepped, so the width must already hold once the components are added.
  EXPECT_EQ(line.startWidth, 10);
  const engine::Sprite a = engine::Sprite::OfLasting(engine::Art::Get("star")),
                       b = engine::Sprite::OfLasting(engine::Art::Get("circle"));
  controller.textures = {a, b};
  engine::Object& target = world.CreateObject("Target");
  controller.AssignTarget({1, 2, 0}, target);
  // The target moves only after AssignTarget, so point 1 matches only if the controller reads the
  // target's position during the frame. Point 0 keeps the fixed start passed in.
  target.GetTransform().SetPosition({50, 60, 0});
  harness.StepFrames(1);
  EXPECT_EQ(line.GetPosition(0), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(line.GetPosition(1), (engine::Vec3{50, 60, 0}));
  harness.StepSeconds(1);
  // 1 / 30 s is two frames at 60 a second, give or take the float sum.
  EXPECT_GE(controller.AnimationStop, 0);
  EXPECT_LT(controller.AnimationStop, 2) << "wraps at the number of textures";
  const int before = controller.AnimationStop;
  // Two frames last 1/30 s, enough for one flip. With two textures a single flip must change the
  // index, whereas a wait of two flips would bring it back to the same value.
  harness.StepFrames(2);
  EXPECT_NE(controller.AnimationStop, before);
  ASSERT_TRUE(line.material);
  EXPECT_EQ(line.material->GetTexture("_MainTex").bitmap, controller.textures[size_t(controller.AnimationStop)].bitmap);
}

}  // namespace
}  // namespace state
