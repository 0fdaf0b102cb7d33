#pragma once
// The whole game on the test clock, from start-up through the real home and
// level scenes: the panels of a level are driven through their buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_scenes.h"
#include "engine/audio_device.h"
#include "engine/button.h"
#include "engine/data_dir.h"
#include "engine/harness.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "engine/wall_clock.h"
#include "play/header_ui_triple.h"
#include "state/game_mode.h"
#include "state/save_data.h"
#include "state/save_load.h"
#include "state/scene_controller.h"
#include "tests/state/saved_file.h"

namespace play::testing {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
    engine::WallClock::SetFakeLocal(2026, 12, 27, 12, 0, 0, 0);
    dir_ = std::filesystem::temp_directory_path() /
           ("velumbra-winloss-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();
  }
  void TearDown() override {
    harness_.reset();
    engine::DataDir::Override({});
    engine::Prefs::Reload();
    engine::WallClock::ClearFake();
    std::filesystem::remove_all(dir_);
  }
  // Starts the game as the app does and waits for the start-up cover to lift.
  // A first start finds a player past the home's first-play tutorial.
  void Start() {
    state::SaveLoad::Flush();  // a record the test just saved is still on the writer's thread
    if (!std::filesystem::exists(dir_ / "SaveData.json")) {
      state::SaveData record;
      record.Level = 1;
      record.IsTutorialEnd = true;
      record.isRated = true;  // the once-only rate prompt would cover the panels under test
      state::SaveLoad::Save(record);
    }
    harness_.reset();
    harness_ = std::make_unique<engine::Harness>();
    engine::InstallPresentation(World());
    app::StartGame(World());
    Seconds(3);
  }
  // Opens the level-start panel from the home's play button.
  void OpenStartPanel() {
    Click(World().Find("PlayBTN"));
    Seconds(0.5);
  }
  // Enters level `level` through the start panel and waits for the cover to lift.
  void EnterLevel(int level) {
    Mode().Level = level;
    Mode().Saving();
    OpenStartPanel();
    Click(Find("StartPanel(Clone)", "GoToTripleBTN"));
    Seconds(3);
    ASSERT_TRUE(World().IsSceneLoaded(state::kTripleScene));
  }
  engine::World& World() { return harness_->GetWorld(); }
  void Seconds(double s) { harness_->StepSeconds(s); }
  void Frames(int n) { harness_->StepFrames(n); }
  state::GameMode& Mode() { return *state::GameMode::Instance; }
  HeaderUITriple& Header() { return *HeaderUITriple::Instance; }
  [[nodiscard]] bool InLevelScene() { return World().IsSceneLoaded(state::kTripleScene); }

  // The first object named `name` at any depth below the root object `root`.
  static engine::Object* Below(engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Object* child : root->Children()) {
      if (child->Name() == name) return child;
      if (engine::Object* found = Below(child, name)) return found;
    }
    return nullptr;
  }
  engine::Object* Find(const std::string& panel, const std::string& name) { return Below(World().Find(panel), name); }
  // A tap as a finger gives it: ignored while the button is off.
  static void Click(engine::Object* o) {
    ASSERT_NE(o, nullptr);
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << o->Name();
    b->Click();
  }
  static std::string Text(engine::Object* o) {
    auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
    return l ? l->Text() : "<none>";
  }
  // Every triple of the level but the last cleared; the last clear wins it.
  void WinNow() {
    const std::string text = Header().ProgressTXT->Text();
    const int total = std::stoi(text.substr(text.find('/') + 1));
    Header().ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
    Header().ExplodeDetection();
  }
  [[nodiscard]] static std::string SaveFile() { return state_test::SavedFileText(); }
  // The save file's `key` holds `value` (JSON text: "13", "false").
  [[nodiscard]] static bool Saved(const std::string& key, const std::string& value) {
    return state_test::SavedRecord()[key] == nlohmann::json::parse(value);
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Harness> harness_;
};

}  // namespace play::testing
