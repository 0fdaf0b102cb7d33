/*
 * Checks ChooseLevel, which turns the player's progress into the catalogue level to play. Up to
 * level 169 that is the player's own level. From 170 on it is a replay level kept in TempLevel,
 * drawn anew from 120 to 169 only after a win. StateChanged tells the caller that TempLevel and
 * IsTempPassed differ from what was passed in.
 */
#include "board/level_choice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/random.h"

namespace board {
namespace {

TEST(LevelChoice, BelowTheEndOfTheCatalogueThePlayersLevelIsPlayed) {
  // The replay fields are filled in on purpose: if they were used here, the result would be 140 or
  // a fresh draw.
  for (int level : {0, 9, 169}) {
    const LevelChoice choice = ChooseLevel({.Level = level, .TempLevel = 140, .IsTempPassed = true});
    EXPECT_EQ(choice.CatalogueLevel, level);
    EXPECT_FALSE(choice.StateChanged);
  }
}

TEST(LevelChoice, AfterAWinANewReplayLevelIsDrawnAndStored) {
  // The first two numbers equal the level just won and are rejected, so 133 is taken on the third
  // draw. The scope on the next line owns the source, and the raw pointer is good only while that
  // scope lives.
  auto* source = new engine::ScriptedRandom({150, 150, 133});
  engine::Random::ScopedSource script{std::unique_ptr<engine::RandomSource>(source)};
  const LevelChoice choice = ChooseLevel({.Level = 170, .TempLevel = 150, .IsTempPassed = true});
  EXPECT_EQ(choice.CatalogueLevel, 133);
  EXPECT_TRUE(choice.StateChanged);
  EXPECT_EQ(choice.TempLevel, 133);
  EXPECT_FALSE(choice.IsTempPassed);
  EXPECT_EQ(source->IntsUsed(), 3u);
}

TEST(LevelChoice, WithoutAWinTheReplayLevelIsPlayedAgain) {
  auto* source = new engine::ScriptedRandom({});
  engine::Random::ScopedSource script{std::unique_ptr<engine::RandomSource>(source)};
  const LevelChoice choice = ChooseLevel({.Level = 175, .TempLevel = 133, .IsTempPassed = false});
  EXPECT_EQ(choice.CatalogueLevel, 133);
  EXPECT_FALSE(choice.StateChanged);
  EXPECT_EQ(source->IntsUsed(), 0u);
}

TEST(LevelChoice, ReplayDrawsStayInTheLastFiftyAndNeverRepeat) {
  engine::Random::Seed(3);
  int last = 150;
  for (int i = 0; i < 2000; ++i) {
    const LevelChoice choice = ChooseLevel({.Level = 170 + i, .TempLevel = last, .IsTempPassed = true});
    ASSERT_GE(choice.CatalogueLevel, 120);
    ASSERT_LE(choice.CatalogueLevel, 169);
    ASSERT_NE(choice.CatalogueLevel, last);
    last = choice.TempLevel;
  }
}

TEST(LevelChoice, AStuckSourceStillEndsTheDraw) {
  engine::Log::SetQuiet(true);
  engine::Log::Clear();
  // With nothing scripted the source cannot move off 120, the level to avoid. The draw must give
  // up, log it and settle on 121 instead of looping forever.
  engine::Random::ScopedSource script{std::make_unique<engine::ScriptedRandom>(std::vector<int>{})};
  const LevelChoice choice = ChooseLevel({.Level = 171, .TempLevel = 120, .IsTempPassed = true});
  EXPECT_EQ(choice.CatalogueLevel, 121);
  EXPECT_TRUE(engine::Log::Contains("repeats one value"));
  engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace board
