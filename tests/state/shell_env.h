#pragma once
// A fresh world on the test clock with a silent audio device, a loaded
// player state saving into the test's own folder, and the sound service.
#include <memory>
#include <optional>

#include "engine/audio_device.h"
#include "engine/harness.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state_test_env.h"

namespace state_test {

class ShellTest : public StateTestEnv {
 protected:
  void SetUp() override {
    StateTestEnv::SetUp();
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
    harness_.emplace();
  }
  void TearDown() override {
    harness_.reset();
    StateTestEnv::TearDown();
  }
  [[nodiscard]] engine::World& World() { return harness_->GetWorld(); }
  [[nodiscard]] engine::Harness& H() { return *harness_; }
  // The player state, loaded (its first frame run).
  state::GameMode& MakeGameMode() {
    auto& mode = World().CreateObject("GameMode").AddComponent<state::GameMode>();
    H().StepFrames(1);
    return mode;
  }
  [[nodiscard]] std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const auto& p : World().Service<engine::AudioDevice>().History()) names.push_back(p.clip);
    return names;
  }

  std::optional<engine::Harness> harness_;
};

}  // namespace state_test
