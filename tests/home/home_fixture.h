#pragma once
// The home scene on the test clock: the start-up shell, the real home scene
// and an empty level scene, with a fresh data folder and a fixed local clock.
// Presses go through the app's input path: a pointer down and up injected
// at the button's place on the screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio_device.h"
#include "engine/button.h"
#include "engine/harness.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/presentation.h"
#include "engine/rect_transform.h"
#include "home/decor_panel.h"
#include "home/home_scene.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/shell_objects.h"
#include "tests/state/state_test_env.h"

namespace home_test {

class HomeTest : public state_test::StateTestEnv {
 protected:
  void SetUp() override {
    StateTestEnv::SetUp();
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
  }
  void TearDown() override {
    harness_.reset();
    StateTestEnv::TearDown();
  }

  // Starts the game into the home scene and waits for the cover to lift.
  void Start() {
    harness_.reset();
    harness_ = std::make_unique<engine::Harness>();
    engine::InstallPresentation(World());
    World().RegisterScene(state::kWarmingScene, [](engine::World& w) { (void)state::CreateShellObjects(w); });
    World().RegisterScene(state::kDecorScene, [this](engine::World& w) { scene_ = home::BuildDecorScene(w); });
    World().RegisterScene(state::kTripleScene, [](engine::World& w) { (void)w.CreateObject("MainCanvasTriple"); });
    (void)World().LoadScene({.name = state::kWarmingScene});
    Seconds(3);
  }
  // Starts once, lets `edit` change the saved player state, and starts
  // again from that save (the home's first frame sees it).
  void StartWith(const std::function<void(state::GameMode&)>& edit) {
    Start();
    edit(Mode());
    Mode().Saving();
    Start();
  }

  engine::World& World() { return harness_->GetWorld(); }
  void Seconds(double s) { harness_->StepSeconds(s); }
  void Frames(int n) { harness_->StepFrames(n); }
  state::GameMode& Mode() { return *state::GameMode::Instance; }
  home::DecorPanel& Home() { return *scene_.panel; }
  [[nodiscard]] static std::string TextOf(const engine::Handle<engine::Label>& label) {
    return label ? label->Text() : "<none>";
  }

  // A finger pressed and lifted at the middle of `o` on the screen.
  void Press(engine::Object& o) {
    engine::Vec2 corners[4];
    engine::RectOf(o).WorldCorners(corners);
    const engine::Vec2 at{(corners[0].x + corners[2].x) / 2 + 540, (corners[0].y + corners[2].y) / 2 + 960};
    auto& input = World().Service<engine::Input>();
    input.Inject({engine::PointerEvent::Kind::Down, 0, at});
    Frames(1);
    input.Inject({engine::PointerEvent::Kind::Up, 0, at});
    Frames(1);
  }
  void Press(const std::string& name) {
    engine::Object* o = World().Find(name);
    ASSERT_NE(o, nullptr) << name;
    Press(*o);
  }

  std::unique_ptr<engine::Harness> harness_;
  home::HomeScene scene_;
};

}  // namespace home_test
