// The software renderer redraws only the boxes that changed, skipping what
// lies hidden: over the game's real scenes (the home with a full room, a
// level with its booster tip, the win up to the finish panel) every frame
// it shows is byte for byte the same frame drawn whole, command by command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio_device.h"
#include "engine/data_dir.h"
#include "engine/harness.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/wall_clock.h"
#include "state/save_load.h"
#include "tools/game_moments.h"

namespace {

// An odd size and a canvas scale of a quarter: edges fall between pixels.
constexpr int kWidth = 270, kHeight = 480;

class SoftwareFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::AudioDevice::SetPreferredBackend(engine::AudioBackend::Silent);
    engine::WallClock::SetFakeLocal(2026, 12, 27, 12, 0, 0, 0);
    dir_ = std::filesystem::temp_directory_path() / ("velumbra-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();
  }
  void TearDown() override {
    if (harness_) harness_->GetWorld().Service<engine::RenderSystem>().Attach(nullptr);
    harness_.reset();
    engine::DataDir::Override({});
    engine::Prefs::Reload();
    engine::WallClock::ClearFake();
    std::filesystem::remove_all(dir_);
  }

  void Start(const state::SaveData& record) {
    state::SaveLoad::Save(record);
    harness_ = std::make_unique<engine::Harness>();
    engine::World& world = harness_->GetWorld();
    engine::InstallPresentation(world);
    engine::Viewport view;
    view.deviceWidth = kWidth;
    view.deviceHeight = kHeight;
    world.Service<engine::ScreenSpace>().SetViewport(view);
    for (bool whole : {false, true}) {
      auto made = engine::RenderDevice::Create({.width = kWidth, .height = kHeight, .headless = true, .wholeFrames = whole});
      ASSERT_TRUE(made.device) << made.error;
      (whole ? whole_ : partial_) = std::move(made.device);
    }
    partialPainter_ = std::make_unique<engine::Painter>(*partial_, view);
    wholePainter_ = std::make_unique<engine::Painter>(*whole_, view);
    auto& render = world.Service<engine::RenderSystem>();
    render.Attach(partialPainter_.get());
    // Right after the render step, in the state it drew, before the end of the frame changes it.
    world.AddSystem(engine::FramePhase::Render, [this, &render](engine::World&) {
      render.Attach(wholePainter_.get());
      render.Draw();
      render.Attach(partialPainter_.get());
    }, 1);
    game_ = std::make_unique<tools::GameMoments>(world, [this] { Frame(); });
  }

  // One step, drawn by the render step as the game draws it and then, in
  // the same state, drawn whole on the other device; the two must agree.
  void Frame() {
    harness_->GetWorld().Step(engine::kFrameSeconds);
    partial_->Present();
    whole_->Present();
    ++frames_;
    ++counted_;
    redrawn_ += partial_->LastRedrawnPixels();
    const engine::Bitmap got = partial_->ReadPixels(), want = whole_->ReadPixels();
    if (got.rgba == want.rgba) return;
    ++wrongFrames_;
    for (int y = 0; y < want.height && firstWrong_.empty(); ++y)
      for (int x = 0; x < want.width && firstWrong_.empty(); ++x)
        if (!(got.At(x, y) == want.At(x, y)))
          firstWrong_ = "frame " + std::to_string(frames_) + " at " + std::to_string(x) + "," + std::to_string(y);
  }
  // From here on the pixels redrawn count toward the next check.
  void CountRedrawn() {
    counted_ = 0;
    redrawn_ = 0;
  }

  void ExpectEveryFrameWhole(const char* scene) {
    EXPECT_EQ(wrongFrames_, 0) << scene << ": first difference in " << firstWrong_;
    // Redrawing everything would pass the comparison too.
    EXPECT_LT(redrawn_, int64_t(counted_) * kWidth * kHeight / 4) << scene;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Harness> harness_;
  std::unique_ptr<engine::RenderDevice> partial_, whole_;
  std::unique_ptr<engine::Painter> partialPainter_, wholePainter_;
  std::unique_ptr<tools::GameMoments> game_;
  int frames_ = 0, wrongFrames_ = 0, counted_ = 0;
  int64_t redrawn_ = 0;
  std::string firstWrong_;
};

TEST_F(SoftwareFramesTest, TheHomeWithAFullRoomFromStartUp) {
  state::SaveData record = tools::PlayerAt(20);
  tools::FillLargestRoom(record);
  Start(record);
  ASSERT_TRUE(game_->StartHome());
  CountRedrawn();
  game_->Frames(180);
  ExpectEveryFrameWhole("home");
}

TEST_F(SoftwareFramesTest, ALevelWithItsTipThenTheWinToTheFinishPanel) {
  Start(tools::PlayerAt(6));
  ASSERT_TRUE(game_->StartHome());
  ASSERT_TRUE(game_->EnterLevel());
  CountRedrawn();
  game_->Frames(180);
  ExpectEveryFrameWhole("level 6");
  ASSERT_TRUE(game_->LastClear());
  CountRedrawn();
  EXPECT_TRUE(game_->FramesUntil([&] { return game_->FinishPanelTakesTaps(); }, 60 * 20)) << "the win did not end";
  ExpectEveryFrameWhole("win");
}

}  // namespace
