/*
 * Checks the life of the player state: defaults on a first start, loading on the first frame,
 * saving, and what comes back after a restart. A restart is played by ending one Run, with its
 * world, reloading the preferences and building another Run on the same files. The record is
 * loaded on the first frame and not when the component is added, so the tests step a frame before
 * they read or save. Fields changed in memory reach the file only through Saving.
 */
#include "state/game_mode.h"

#include <gtest/gtest.h>

#include "engine/bug.h"
#include "engine/harness.h"
#include "state/save_load.h"
#include "state/save_text.h"
#include "state_test_env.h"

namespace {

using state::GameMode;

class GameModeTest : public state_test::StateTestEnv {
 protected:
  // One run of the game: a fresh world with the player state, past its first frame.
  struct Run {
    engine::Harness harness;
    GameMode* game;
    // One frame is enough to load the record; without it the fields would not hold the saved
    // values.
    explicit Run(int frames = 1) {
      game = &harness.GetWorld().CreateObject("GameMode").AddComponent<GameMode>();
      harness.StepFrames(frames);
    }
  };
  // Drops what the preferences hold in memory, so the next run sees what was really stored.
  void Restart() { engine::Prefs::Reload(); }
};

TEST_F(GameModeTest, FirstStartTakesTheDefaultsAndLeavesTheSaveFile) {
  engine::Harness h;
  // Set to something other than 60, so the 60 found later is known to come from the player state.
  h.GetWorld().GetTime().SetTargetFrameRate(30);
  auto& game = h.GetWorld().CreateObject("GameMode").AddComponent<GameMode>();
  EXPECT_EQ(GameMode::Instance.get(), &game);
  // The instance is there as soon as the component is added, but the record is not, and nothing
  // has been written.
  EXPECT_FALSE(game.GameData);
  EXPECT_FALSE(Exists("SaveData.json"));

  h.StepFrames(1);
  ASSERT_TRUE(game.GameData);
  EXPECT_EQ(game.Level, 0);
  EXPECT_EQ(game.Magnet, 4);
  EXPECT_EQ(game.HeartCount, 5);
  EXPECT_EQ(game.ExtraStarC, 2);
  EXPECT_TRUE(game.SFX && game.Music && game.Vibration);
  EXPECT_EQ(game.UserName, "نام");
  EXPECT_EQ(Read("SaveData.json"), state::WriteSaveText(*game.GameData));
  // The same text is stored twice, once as a file and once under a preference key.
  EXPECT_EQ(engine::Prefs::GetString("PrefsSave"), Read("SaveData.json"));
  EXPECT_EQ(h.GetWorld().GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(game.GetObject().SceneId(), engine::World::kSurvivorsScene);
}

TEST_F(GameModeTest, SavedFieldsSurviveARestartAndRunTimeOnesDoNot) {
  {
    // The inner block ends this world before the restart, so two player states never exist side by
    // side.
    Run run;
    auto& g = *run.game;
    g.Level = 12;
    g.Coin = 340;
    g.UserName = "آرش";
    g.comboFillAmount = 0.75f;
    g.HeartCount = 2;
    // Compared with a fresh Now() less 60 seconds after the restart, so the test needs the wall
    // clock to stand still between the two.
    g.ExtraMagnetTime = engine::WallClock::Now().AddSeconds(-60);
    g.ProfsIndexes->push_back(3);
    g.ExtraStarDuration = 50;
    g.isGamePaused = g.isComboPaused = g.isTouchDisable = g.isInTripleSc = true;
    g.Saving();
  }
  Restart();
  Run run;
  auto& g = *run.game;
  EXPECT_EQ(g.Level, 12);
  EXPECT_EQ(g.Coin, 340);
  EXPECT_EQ(g.UserName, "آرش");
  EXPECT_EQ(g.comboFillAmount, 0.75f);
  EXPECT_EQ(g.HeartCount, 2);
  EXPECT_EQ(g.ExtraMagnetTime, engine::WallClock::Now().AddSeconds(-60));
  EXPECT_EQ(*g.ProfsIndexes, std::vector<int>{3});
  // The 50 was not saved: the field is back at its default of 300, like the four run-time flags
  // below.
  EXPECT_EQ(g.ExtraStarDuration, 300.0f);
  EXPECT_FALSE(g.isGamePaused || g.isComboPaused || g.isTouchDisable || g.isInTripleSc);
}

TEST_F(GameModeTest, CollectionsAreTheRecordsOwn) {
  Run run;
  auto& g = *run.game;
  (*g.UpgradeData)["L_Floor"] = 1;
  // The field and the record share one map, so the change shows in the record at once, while the
  // file has it only after Saving.
  EXPECT_EQ(g.GameData->UpgradeData->at("L_Floor"), 1);
  EXPECT_EQ(Read("SaveData.json").find("L_Floor"), std::string::npos);
  g.Saving();
  EXPECT_NE(Read("SaveData.json").find("\"L_Floor\": 1"), std::string::npos);
}

TEST_F(GameModeTest, AChangeWithoutASaveIsLostAtTheNextStart) {
  {
    Run run;
    run.game->Coin = 10;
    run.game->Saving();
    run.game->Gem = 7;  // no save follows
  }
  Restart();
  Run run;
  EXPECT_EQ(run.game->Coin, 10);
  EXPECT_EQ(run.game->Gem, 0);
}

TEST_F(GameModeTest, ALaterPlayerStateDoesNotTakeOverTheInstance) {
  Run run;
  auto& second = run.harness.GetWorld().CreateObject("GameMode").AddComponent<GameMode>();
  EXPECT_EQ(GameMode::Instance.get(), run.game);
  EXPECT_NE(GameMode::Instance.get(), &second);
}

TEST_F(GameModeTest, SavingBeforeTheFirstFrameNeverOverwritesTheSave) {
  state::SaveData stored;
  // A level other than the default 0, so an overwritten save could not pass for the old one.
  stored.Level = 30;
  state::SaveLoad::Save(stored);
  const std::string before = Read("SaveData.json");
  engine::Harness h;
  auto& game = h.GetWorld().CreateObject("GameMode").AddComponent<GameMode>();
  {
    // Saving too early is reported as a bug; this scope keeps the report from ending the test.
    engine::Bug::ScopedNonFatal nonFatal;
    game.Saving();
  }
  EXPECT_EQ(Read("SaveData.json"), before);
  EXPECT_TRUE(engine::Log::Contains("GameMode.Saving ran before the player state loaded"));
  h.StepFrames(1);
  // The refused save did no harm: the first frame still loads the stored level.
  EXPECT_EQ(game.Level, 30);
}

TEST_F(GameModeTest, AFailedSaveLeavesTheErrorLogAndPlayGoesOn) {
  Run run;
  state::SaveLoad::Flush();  // the new record's store is done before its temporary name is blocked
  // A directory under the temporary name keeps the save from creating its file there, which forces
  // the failure.
  std::filesystem::create_directory(File("SaveData.json.tmp"));
  run.game->Coin = 99;
  run.game->Saving();
  EXPECT_TRUE(Exists("save_error.log"));
  EXPECT_EQ(run.game->Coin, 99);
  run.harness.StepFrames(3);
  std::filesystem::remove(File("SaveData.json.tmp"));
  // With the name free again the same value is saved, so a failed attempt does not block later
  // ones.
  run.game->Saving();
  EXPECT_NE(Read("SaveData.json").find("\"Coin\": 99,"), std::string::npos);
}

}  // namespace
