/*
 * Drives a HeartController that shares a world with a GameMode: a test sets the heart fields on
 * game_, asks for the seconds to the next heart, then compares game_ and the saved record. The
 * wall clock is shifted rather than waited for, so the results are exact.
 */
#include "state/heart_controller.h"

#include <gtest/gtest.h>

#include "engine/harness.h"
#include "state/game_mode.h"
#include "state/save_text.h"
#include "state_test_env.h"

namespace {

using state::GameMode;
using state::HeartController;

class HeartControllerTest : public state_test::StateTestEnv {
 protected:
  void SetUp() override {
    StateTestEnv::SetUp();
    auto& world = h_.GetWorld();
    game_ = &world.CreateObject("GameMode").AddComponent<GameMode>();
    hearts_ = &world.CreateObject("HeartController").AddComponent<HeartController>();
    h_.StepFrames(1);
  }
  [[nodiscard]] state::SaveData Saved() const { return *state::ReadSaveText(Read("SaveData.json")).record; }

  engine::Harness h_;
  GameMode* game_ = nullptr;
  HeartController* hearts_ = nullptr;
};

TEST_F(HeartControllerTest, IsTheInstanceAndWalksItsOwnTable) {
  EXPECT_EQ(HeartController::Instance.get(), hearts_);
  // 600 s fit and the 900 left fall short of the next 1200, so one heart; below, 1800 + 2400 +
  // 3000 use up 7200 exactly.
  EXPECT_EQ(hearts_->HeartsToRestore(1500, 0), 1);
  EXPECT_EQ(hearts_->HeartsToRestore(7200, 2), 3);
}

TEST_F(HeartControllerTest, AGainIsSavedWithTheMovedClock) {
  game_->HeartCount = 0;
  game_->isLastHeartNeed = true;
  game_->LastHeartNeed = 0;
  game_->HeartTime = engine::WallClock::Now().AddSeconds(-1500);
  // The heart costs 600 of the 1500 s and the clock moves on by as much, so 300 s of the 1200 s
  // step have passed and 900 remain.
  EXPECT_EQ(hearts_->UpdateHeartTimerUI(true), 900);
  EXPECT_EQ(game_->HeartCount, 1);
  auto saved = Saved();
  EXPECT_EQ(saved.HeartCount, 1);
  EXPECT_EQ(saved.LastHeartNeed, 1);
  EXPECT_EQ(saved.HeartTime, engine::WallClock::Now().AddSeconds(-300));
}

TEST_F(HeartControllerTest, ALostHeartStartsAStepOnTheNextAskAndCountsDown) {
  EXPECT_EQ(hearts_->UpdateHeartTimerUI(true), 0);  // full: the clock follows now
  game_->HeartCount = 4;
  engine::WallClock::Advance(100);
  // The step counts from the full ask 100 s earlier, not from this one: 3000 - 100.
  EXPECT_EQ(hearts_->UpdateHeartTimerUI(true), 2900);
  EXPECT_TRUE(Saved().isLastHeartNeed);
  EXPECT_EQ(Saved().LastHeartNeed, 4);
  engine::WallClock::Advance(2900);
  EXPECT_EQ(hearts_->UpdateHeartTimerUI(false), 0);
  EXPECT_EQ(game_->HeartCount, 5);
  EXPECT_EQ(Saved().HeartCount, 5);
}

TEST_F(HeartControllerTest, NothingEarnedSavesNothing) {
  game_->HeartCount = 3;
  game_->isLastHeartNeed = true;
  game_->LastHeartNeed = 3;
  game_->HeartTime = engine::WallClock::Now().AddSeconds(-100);
  const std::string before = Read("SaveData.json");
  // 2400 - 100 s; with no heart granted and no step started, the file must stay as it was.
  EXPECT_EQ(hearts_->UpdateHeartTimerUI(true), 2300);
  EXPECT_EQ(Read("SaveData.json"), before);
}

}  // namespace
