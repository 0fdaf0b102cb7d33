// The game from start to a level and back, through the real scenes, on the test clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "board/player_triple.h"
#include "board/shelf.h"
#include "engine/audio_device.h"
#include "engine/button.h"
#include "engine/data_dir.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "play/header_ui_triple.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"

namespace {

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
    dir_ = std::filesystem::temp_directory_path() / ("velumbra-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();  // the stored copy of the record is read back on load
  }
  void TearDown() override {
    harness_.reset();
    engine::DataDir::Override({});
    engine::Prefs::Reload();
    std::filesystem::remove_all(dir_);
  }
  // Starts the game as the app does and waits for the start-up cover to lift.
  void Start() {
    harness_.reset();
    harness_ = std::make_unique<engine::Harness>();
    engine::InstallPresentation(World());
    app::StartGame(World());
    Seconds(3);
  }
  engine::World& World() { return harness_->GetWorld(); }
  void Seconds(double s) { harness_->StepSeconds(s); }
  state::GameMode& Mode() { return *state::GameMode::Instance; }
  [[nodiscard]] std::string HomeLevel() {
    engine::Object* label = World().Find("LevelTXT");
    return label ? label->GetComponent<engine::Label>()->Text() : "";
  }
  void Click(const char* name) {
    engine::Object* o = World().Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<engine::Button>()->Click();
  }
  void EnterLevel() {
    Click("PlayBTN");
    Seconds(3);
    ASSERT_TRUE(World().IsSceneLoaded(state::kTripleScene));
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Harness> harness_;
};

TEST_F(GameFlowTest, StartsAtHomeEntersALevelWinsItAndComesBackOneLevelOn) {
  Start();
  EXPECT_TRUE(World().IsSceneLoaded(state::kDecorScene));
  EXPECT_EQ(World().Find("Splash"), nullptr) << "the start-up scene's own objects are hidden";
  EXPECT_EQ(HomeLevel(), "مرحله 1");
  EnterLevel();
  play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(World().Find("MainPanel"), nullptr) << "home is hidden during the level";
  EXPECT_TRUE(Mode().isInTripleSc);
  const float before = header->TimeRemaining;
  Seconds(1);
  EXPECT_LT(header->TimeRemaining, before) << "the timer runs";

  // Every triple of the level cleared.
  const std::string text = header->ProgressTXT->Text();
  const int total = std::stoi(text.substr(text.find('/') + 1));
  header->ProgressTXT->SetText(std::to_string(total - 3) + "/" + std::to_string(total));
  header->ExplodeDetection();
  EXPECT_EQ(Mode().Level, 1);
  Seconds(5);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 2");
  EXPECT_FALSE(Mode().isGamePaused) << "the level is let go";

  // A restart keeps the level reached.
  Start();
  EXPECT_EQ(HomeLevel(), "مرحله 2");
  EXPECT_EQ(Mode().HeartCount, 5);
}

TEST_F(GameFlowTest, ATimeOutStopsPlayAndThePanelLeadsHome) {
  Start();
  EnterLevel();
  play::HeaderUITriple* header = play::HeaderUITriple::Instance.get();
  ASSERT_NE(header, nullptr);
  header->TimeRemaining = 0.3f;
  Seconds(1);
  EXPECT_TRUE(Mode().isGamePaused);
  EXPECT_TRUE(Mode().isTouchDisable);
  ASSERT_NE(World().Find("LosingPanel(Clone)"), nullptr);
  Click("HomeBTN");
  Seconds(3);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 1");
  EXPECT_FALSE(Mode().isGamePaused);
  EXPECT_FALSE(Mode().isTouchDisable);
}

TEST_F(GameFlowTest, AFullBoardOnTheFirstLevelCostsAHeartAndItsPanelLeadsHome) {
  Start();
  EnterLevel();
  // Every shelf's front row full of three different kinds: no move is left.
  int kind = 0;
  for (board::Shelf* shelf : board::AllShelves(World())) {
    shelf->SetItemList({kind, kind + 1, kind + 2});
    shelf->HandleItemChange(false);
    kind = (kind + 3) % 60;
  }
  board::PlayerTriple* player = World().FindFirst<board::PlayerTriple>();
  ASSERT_NE(player, nullptr);
  player->CheckGameOverAfterAllProcessing();
  Seconds(2);
  ASSERT_NE(World().Find("GameOverPanel(Clone)"), nullptr);
  EXPECT_EQ(Mode().HeartCount, 4);
  Click("HomeBTN");
  Seconds(3);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_EQ(HomeLevel(), "مرحله 1");
}

TEST_F(GameFlowTest, LeavingTheAppDuringALevelCostsAHeartAtTheNextStart) {
  Start();
  EnterLevel();
  Start();
  EXPECT_EQ(Mode().HeartCount, 4);
  EXPECT_FALSE(Mode().isQuit);
}

}  // namespace
