// The heart count and countdown label as a screen ticks it.
#include "state/heart_label.h"

#include <gtest/gtest.h>

#include "engine/harness.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/save_text.h"
#include "state_test_env.h"

namespace {

using state::GameMode;
using state::HeartLabel;

// label_ is a plain member, not a component of the world, so StepFrames leaves it alone and a test
// decides when it ticks. Its pointers lead to objects in h_'s world; h_ is declared first and so
// outlives it.
class HeartLabelTest : public state_test::StateTestEnv {
 protected:
  void SetUp() override {
    StateTestEnv::SetUp();
    auto& world = h_.GetWorld();
    game_ = &world.CreateObject("GameMode").AddComponent<GameMode>();
    world.CreateObject("HeartController").AddComponent<state::HeartController>();
    label_.HeartCountText = &world.CreateObject("Count").AddComponent<engine::Label>();
    label_.HeartTimeText = &world.CreateObject("Time").AddComponent<engine::Label>();
    label_.InfiniteIMG = &world.CreateObject("Infinite");
    h_.StepFrames(1);
  }
  [[nodiscard]] std::string Count() const { return label_.HeartCountText->Text(); }
  [[nodiscard]] std::string Time() const { return label_.HeartTimeText->Text(); }
  // Ticks leave the wall clock where it is; a countdown that falls here does so by the label's own
  // tenth of a second per tick.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) label_.Tick();
  }

  engine::Harness h_;
  GameMode* game_ = nullptr;
  HeartLabel label_;
};

TEST_F(HeartLabelTest, TheFirstTickAfterAShowWaitsThenTheCountdownRunsInTenths) {
  game_->HeartCount = 3;
  game_->HeartTime = engine::WallClock::Now().AddSeconds(-100);
  game_->LastHeartNeed = 3;
  game_->isLastHeartNeed = true;
  label_.HeartTimeText->SetText("before");
  label_.Show();
  EXPECT_EQ(Count(), "3");
  // 2400 s for the fourth heart, less the 100 s gone.
  EXPECT_FLOAT_EQ(label_.timeToNextHeart, 2300);
  Ticks(1);
  EXPECT_EQ(Time(), "before") << "the tick after a show does nothing";
  Ticks(1);
  EXPECT_EQ(Time(), "38:19");  // 2299.9 s
  Ticks(20);
  EXPECT_EQ(Time(), "38:17");  // 2297.9 s
}

TEST_F(HeartLabelTest, ACountdownAtZeroAsksAgainAndAHeartArrives) {
  game_->HeartCount = 3;
  game_->HeartTime = engine::WallClock::Now().AddSeconds(-2400);
  game_->LastHeartNeed = 3;
  game_->isLastHeartNeed = true;
  // No Show comes before, so the first tick is not skipped. The 2400 s have run out exactly: the
  // heart is granted and the new wait is 0.
  label_.timeToNextHeart = 0;
  Ticks(1);
  EXPECT_EQ(game_->HeartCount, 4);
  EXPECT_EQ(Count(), "4");
  EXPECT_EQ(label_.timeToNextHeart, 0) << "the new step began this second";
  engine::WallClock::Advance(1);
  Ticks(1);
  // 3000 - 1 = 2999 s. The tick that asks takes no tenth off, or 2998.9 would read 49:58.
  EXPECT_EQ(Time(), "49:59");
}

TEST_F(HeartLabelTest, FullHeartsReadFull) {
  label_.Show();
  // The first tick after Show is skipped, so a second is needed for the label to act.
  Ticks(2);
  EXPECT_EQ(Time(), HeartLabel::kFull);
  EXPECT_EQ(label_.timeToNextHeart, 0);
}

TEST_F(HeartLabelTest, UnlimitedHeartsShowTheIconUntilTheirTimeIsUpThenFiveHeartsAreSaved) {
  game_->HeartCount = 5;
  game_->isInfinteHeart = true;
  game_->InfinteHeartDuration = 3600;
  // 3600 - 3000 leaves 600 s, which the Advance below uses up to the second; reaching the end
  // exactly is enough to end it.
  game_->InfiniteHeartTime = engine::WallClock::Now().AddSeconds(-3000);
  Ticks(1);
  EXPECT_EQ(Time(), HeartLabel::kFull);
  EXPECT_TRUE(label_.InfiniteIMG->ActiveSelf());
  EXPECT_FALSE(label_.HeartCountText->GetObject().ActiveSelf());

  game_->HeartCount = 2;  // as a damaged record might hold
  engine::WallClock::Advance(600);
  Ticks(1);
  EXPECT_FALSE(game_->isInfinteHeart);
  EXPECT_EQ(game_->InfinteHeartDuration, 0);
  EXPECT_FALSE(game_->InfiniteHeartTime);
  EXPECT_FALSE(label_.InfiniteIMG->ActiveSelf());
  EXPECT_TRUE(label_.HeartCountText->GetObject().ActiveSelf());
  // Raised from 2, so the five hearts are written at the end and not merely left from before.
  EXPECT_EQ(Count(), "5");
  const auto saved = state::ReadSaveText(Read("SaveData.json")).record;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->HeartCount, 5);
  EXPECT_FALSE(saved->isInfinteHeart);
}

}  // namespace
