/*
 * Runs the scene controller through start-up, home, level, retry and return in stepped time, and
 * checks what is shown, saved, played and called. The scenes are tiny builders registered by the
 * fixture; the start-up one creates the shell objects, which outlive it, and replaces the
 * controller's callbacks with counters. Evidence comes from those counters, the root objects, the
 * audio history and the save file with its backup. Most tests first bring the game to a settled
 * home scene, because a switch asked for while another is running is ignored.
 */
#include "state/scene_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio_device.h"
#include "engine/audio_source.h"
#include "engine/graphic.h"
#include "engine/label.h"
#include "engine/log.h"
#include "shell_env.h"
#include "state/event_center.h"
#include "state/shell_objects.h"
#include "state/transition_screen.h"

namespace state_test {
namespace {

using state::SceneController;

// Start-up, home and level scenes as small as the flow needs: the start-up
// scene has one object of its own besides the shell.
class SceneFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    // The inherited set-up runs before the scenes below are registered with the world.
    ShellTest::SetUp();
    state::EventCenter::SceneSwitching = [this] { ++switching_; };
    state::EventCenter::SceneSwitched = [this] { ++switched_; };
    // The builder runs when the scene is loaded, not here, so the controller and its callbacks do
    // not exist until a test loads the start-up scene.
    World().RegisterScene(state::kWarmingScene, [this](engine::World& w) {
      SceneController& c = state::CreateShellObjects(w);
      c.OpenShop = [this] { ++shops_; };
      c.CheckForPackages = [this] { ++offers_; };
      c.StepTutorial = [this] { ++tutorials_; };
      w.CreateObject("Logo");
    });
    World().RegisterScene(state::kDecorScene, [](engine::World& w) { w.CreateObject("DecorMainCanvas"); });
    // Counts builds, because after a reload there is again a single level scene and the number
    // loaded would not show that it was rebuilt.
    World().RegisterScene(state::kTripleScene, [this](engine::World& w) {
      ++levelBuilds_;
      w.CreateObject("MainCanvasTriple");
    });
  }
  void TearDown() override {
    // These hooks are static and capture this fixture, so they are cleared before it goes away.
    // Left set, a later switch would count into a destroyed object.
    state::EventCenter::SceneSwitching = nullptr;
    state::EventCenter::SceneSwitched = nullptr;
    ShellTest::TearDown();
  }

  // Start-up done: the home scene is in and the start-up cover has lifted.
  void StartGame() {
    ASSERT_TRUE(H().LoadScene(state::kWarmingScene, false));
    // Three seconds outlast the start-up cover, which is gone about two seconds in. Tests that
    // switch next rely on the controller being idle here.
    H().StepSeconds(3);
    ASSERT_FALSE(Controller().IsSwitching());
  }
  SceneController& Controller() { return *SceneController::Find(); }
  state::GameMode& Mode() { return *state::GameMode::Instance; }
  bool Shown(const char* name) {
    // Searches the root objects of these scenes, so a shell object that has moved to the survivors
    // scene is not found. A name found nowhere counts as not shown, and the first match decides.
    for (const char* scene : {state::kWarmingScene, state::kDecorScene, state::kTripleScene})
      for (engine::Object* o : World().RootObjects(scene))
        if (o->Name() == name) return o->ActiveSelf();
    return false;
  }
  [[nodiscard]] int LevelScenesLoaded() {
    int n = 0;
    // Walks the ids from 1 to the first that has no scene. Going by id tells two loaded copies of
    // the level apart, which a question by name would report as one.
    for (int id = 1; World().SceneById(id); ++id)
      if (World().SceneById(id)->IsLoaded() && World().SceneById(id)->Name() == state::kTripleScene) ++n;
    return n;
  }
  [[nodiscard]] bool Waits() {
    // Looks through the whole history, so a home tune played earlier makes this false just as a
    // level tune does.
    for (const auto& p : World().Service<engine::AudioDevice>().History())
      if (p.clip.rfind("TripleBG", 0) == 0 || p.clip.rfind("Decor", 0) == 0) return false;
    return true;
  }
  // The last looped clip in the history, or an empty string if there was none. The loop flag keeps
  // one-shot sounds out.
  [[nodiscard]] std::string Tune() {
    std::string last;
    for (const auto& p : World().Service<engine::AudioDevice>().History())
      if (p.loop) last = p.clip;
    return last;
  }
  // Leaves one save before the switch and an unsaved change, so the backup
  // shows whether the switch saved once (backup = the earlier save) or more.
  void MarkSaves() {
    Mode().Gold = 1;
    Mode().Saving();
    Mode().Gold = 2;
  }
  [[nodiscard]] bool SavedOnce() {
    // After MarkSaves the file holds Gold 1. One save moves that into the backup and writes 2.
    // With no save the file would still say 1, and with two the backup would say 2 as well.
    return Read("SaveData.json").find("\"Gold\": 2") != std::string::npos &&
           Read("SaveDataBak.bak").find("\"Gold\": 1") != std::string::npos;
  }

  int switching_ = 0, switched_ = 0, shops_ = 0, offers_ = 0, tutorials_ = 0, levelBuilds_ = 0;
};

TEST_F(SceneFlowTest, StartUpLoadsHomeCoversAndHidesTheStartUpScenesOwnObjects) {
  ASSERT_TRUE(H().LoadScene(state::kWarmingScene, false));
  // A few frames are enough for the home scene to load but far too few for the cover to lift, so
  // both scenes are still present.
  H().StepFrames(3);
  EXPECT_TRUE(World().IsSceneLoaded(state::kDecorScene));
  EXPECT_TRUE(state::TransitionScreen::IsTransiting()) << "the cover goes up once home is loaded";
  EXPECT_TRUE(Shown("Logo"));
  H().StepSeconds(1.5);
  EXPECT_TRUE(Shown("Logo")) << "hidden only when the cover lifts";
  H().StepSeconds(0.5);
  EXPECT_FALSE(state::TransitionScreen::IsTransiting());
  EXPECT_FALSE(Shown("Logo"));
  EXPECT_TRUE(Shown("DecorMainCanvas"));
  // The shell survives: it is not among the hidden start-up roots.
  for (const char* shell : {"GameMode", "AudioController", "SceneController", "TransitionScreen", "WarmUpManager"}) {
    engine::Object* o = World().Find(shell);
    ASSERT_NE(o, nullptr) << shell;
    EXPECT_EQ(o->SceneId(), engine::World::kSurvivorsScene) << shell;
  }
  EXPECT_EQ(World().FindWithTag(state::kSceneControllerTag)->Name(), "SceneController");
  EXPECT_EQ(World().Find("LosingPanel(Clone)"), nullptr) << "warm-up copies are gone after 1.5 s";
}

TEST_F(SceneFlowTest, EnteringALevelHidesHomeSavesOnceStepsTheTutorialAndStartsALevelTuneAfterTwoSeconds) {
  StartGame();
  // Marked after start-up, so that just the switch under test can change the two files.
  MarkSaves();
  Controller().TripleTransition(false);
  H().StepSeconds(0.3);
  EXPECT_TRUE(Shown("DecorMainCanvas")) << "home stays until the cover is closed";
  H().StepSeconds(0.2);
  EXPECT_FALSE(Shown("DecorMainCanvas"));
  EXPECT_TRUE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_TRUE(Mode().isInTripleSc);
  EXPECT_TRUE(Mode().isQuit);
  EXPECT_TRUE(SavedOnce());
  // The flag must be set before the save; otherwise memory would say true and the file false.
  EXPECT_NE(Read("SaveData.json").find("\"isQuit\": true"), std::string::npos);
  // Counted since the test began, so a count of 1 also shows that start-up by itself fired neither
  // hook.
  EXPECT_EQ(switching_, 1);
  EXPECT_EQ(switched_, 1);
  EXPECT_EQ(tutorials_, 1);
  // The load came between 0.3 and 0.5 s after the request, so the tune is due between 2.3 and 2.5
  // s. The checks stand on either side of that, at 2.3 and 2.6 s.
  H().StepSeconds(1.8);
  EXPECT_TRUE(Waits()) << "the tune waits 2 s after the load";
  H().StepSeconds(0.3);
  EXPECT_EQ(Tune().rfind("TripleBG", 0), 0u) << Tune();
}

// Plays a level and goes home, to the shop tab or not.
class ReturnHomeTest : public SceneFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReturnHomeTest, ShowsHomeClearsTheFlagsSavesOnceAndRunsTheOfferChainOrTheShop) {
  const bool toShop = GetParam();
  StartGame();
  Controller().TripleTransition(false);
  // Lets the first switch and its cover finish, or the way home would be ignored.
  H().StepSeconds(3);
  MarkSaves();
  Controller().DecorTransitionS(false, toShop);
  H().StepSeconds(0.5);
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_TRUE(Shown("DecorMainCanvas"));
  EXPECT_FALSE(Mode().isInTripleSc);
  EXPECT_FALSE(Mode().isQuit);
  EXPECT_TRUE(SavedOnce());
  // Exactly one of the two follows the return. The offer count also shows that neither start-up
  // nor entering the level ran the offer chain.
  EXPECT_EQ(shops_, toShop ? 1 : 0);
  EXPECT_EQ(offers_, toShop ? 0 : 1);
  // Two in total: one for entering the level and one for coming back.
  EXPECT_EQ(switching_, 2);
  EXPECT_EQ(switched_, 2);
  EXPECT_EQ(tutorials_, 2);
  H().StepSeconds(2.1);
  EXPECT_EQ(Tune().rfind("Decor", 0), 0u) << Tune();
}

// Gives two tests, one with false for the plain return and one with true for the shop.
INSTANTIATE_TEST_SUITE_P(HomeOrShop, ReturnHomeTest, ::testing::Bool());

TEST_F(SceneFlowTest, ARetryReloadsTheLevelUnderOneCoverAndFiresEachHookTwice) {
  StartGame();
  Controller().TripleTransition(false);
  H().StepSeconds(3);
  // Just these two counters restart. levelBuilds_ runs on, so the 2 expected below is the first
  // entry plus the reload.
  switching_ = switched_ = 0;
  MarkSaves();
  Controller().DecorTransitionS(true, false);
  int coversSeen = 0;
  bool wasCovering = false;
  // 240 frames are 4 s at 60 frames a second. Stepping one at a time and counting changes from
  // uncovered to covered would show a second cover if the way out and the way back in each raised
  // their own.
  for (int f = 0; f < 240; ++f) {
    H().StepFrames(1);
    const bool covering = state::TransitionScreen::IsTransiting();
    if (covering && !wasCovering) ++coversSeen;
    wasCovering = covering;
  }
  EXPECT_EQ(coversSeen, 1);
  EXPECT_EQ(levelBuilds_, 2);
  EXPECT_EQ(LevelScenesLoaded(), 1);
  EXPECT_FALSE(Shown("DecorMainCanvas"));
  EXPECT_TRUE(Mode().isInTripleSc);
  EXPECT_TRUE(Mode().isQuit);
  EXPECT_TRUE(SavedOnce()) << "saved once, after the reload";
  EXPECT_EQ(switching_, 2);
  EXPECT_EQ(switched_, 2);
  // The retry leaves the level and enters it again, hence two calls per hook, but it must not
  // count as coming home and start the offers.
  EXPECT_EQ(offers_, 0);
}

TEST_F(SceneFlowTest, WithMusicOffNoTunePlaysAndTheMusicSourceStops) {
  StartGame();
  // The home tune is playing when the player switches the music off.
  engine::AudioSource* music = state::AudioController::Instance->GetAudioSourceOnLoop(state::AudioNames::Decor1);
  ASSERT_NE(music, nullptr);
  music->Play();
  H().StepFrames(1);
  ASSERT_TRUE(music->IsPlaying());
  Mode().Music = false;
  Controller().TripleTransition(false);
  // Goes well past the two-second delay after the load, so a tune that was still pending would
  // have reached the history by now.
  H().StepSeconds(4);
  for (const auto& p : World().Service<engine::AudioDevice>().History())
    EXPECT_NE(p.clip.rfind("TripleBG", 0), 0u) << "no level tune: " << p.clip;
  EXPECT_FALSE(state::AudioController::Instance->audioSourceOnLoop->IsPlaying());
}

TEST_F(SceneFlowTest, ASecondSwitchAskedForWhileOneRunsIsIgnored) {
  StartGame();
  Controller().TripleTransition(false);
  // The requests come at two stages: at 0.2 s, with the cover still closing, and at 0.7 s, with
  // the level in but the cover still up. Both stages count as busy.
  H().StepSeconds(0.2);
  Controller().TripleTransition(false);
  Controller().DecorTransitionS(false, false);
  H().StepSeconds(0.5);
  Controller().TripleTransition(false);
  H().StepSeconds(3);
  EXPECT_EQ(levelBuilds_, 1);
  EXPECT_EQ(LevelScenesLoaded(), 1);
  // Shows that the request to go home was dropped, not kept for later: a delayed return would have
  // run the offers.
  EXPECT_EQ(offers_, 0);
  EXPECT_TRUE(engine::Log::Contains("is ignored"));
  // Once the switch and its cover are done, the next one goes through.
  Controller().DecorTransitionS(false, false);
  H().StepSeconds(3);
  EXPECT_EQ(LevelScenesLoaded(), 0);
}

TEST_F(SceneFlowTest, TheCoverLiftsOnItsOwnTimingWhenTheLevelLoadsSlowly) {
  StartGame();
  // Set after start-up so that the home scene still loads at once.
  World().SetSceneLatency(180);  // 3 s
  Controller().TripleTransition(false);
  H().StepSeconds(2.0);
  EXPECT_FALSE(state::TransitionScreen::IsTransiting()) << "lifted 1 s plus two clip lengths after it started";
  EXPECT_FALSE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_FALSE(Mode().isInTripleSc);
  // That makes 3.6 s since the request. The load starts within the first half second and takes 3
  // s, so it is done by now, and the flag follows the load, not the cover.
  H().StepSeconds(1.6);
  EXPECT_TRUE(World().IsSceneLoaded(state::kTripleScene));
  EXPECT_TRUE(Mode().isInTripleSc);
}

TEST_F(SceneFlowTest, TheCoverShowsTheGamesNameAndMarkAndTheyFadeWithIt) {
  StartGame();
  engine::Object* cover = World().Find("TransitionScreen");
  ASSERT_NE(cover, nullptr);
  engine::Object* name = cover->FindChild("Cover/Name");
  engine::Object* mark = cover->FindChild("Cover/Mark");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(name->GetComponent<engine::Label>()->Text(), "ولومبرا");
  Controller().TripleTransition(false);
  const auto alpha = [](engine::Object& o) { return o.GetComponent<engine::Graphic>()->color.a; };
  engine::Object& face = *cover->FindChild("Cover");
  bool full = false;
  // 150 frames are 2.5 s, longer than the cover stays up, so the loop sees it fade in and out
  // again.
  for (int frame = 0; frame < 150; ++frame) {
    H().StepFrames(1);
    // Frames without the cover prove nothing and are skipped. The check on full after the loop
    // makes sure the cover was really seen, and at full strength.
    if (!face.ActiveInHierarchy()) continue;
    EXPECT_TRUE(name->ActiveInHierarchy() && mark->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(alpha(*name), alpha(face)) << "frame " << frame;
    EXPECT_FLOAT_EQ(alpha(*mark), alpha(face)) << "frame " << frame;
    full = full || alpha(face) == 1;
  }
  EXPECT_TRUE(full);
  EXPECT_FALSE(state::TransitionScreen::IsTransiting()) << "the cover's timing is unchanged";
}

TEST_F(SceneFlowTest, WithoutACoverTheSwitchRunsAtOnce) {
  int calls = 0;
  // No scene is loaded here, so there is no cover to wait for, and no frame is stepped before the
  // check. Adding 1 and 10 tells the callbacks apart: 11 means that each ran exactly once.
  state::TransitionScreen::DoTransition([&] { ++calls; }, [&] { calls += 10; });
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace state_test
