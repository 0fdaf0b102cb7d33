/*
 * Checks the sound service: the table of sound names, the four effect operations with a source and
 * volume each, and the looping music source. The effect operations share one table of cases, run
 * once with the clips present and once with the list emptied. A played sound reaches the device's
 * history when a frame is stepped, so the tests step one before reading Played(). The sound
 * setting sits in the player state, which the fixture therefore makes before the service.
 */
#include "state/audio_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/sound_synth.h"
#include "shell_env.h"

namespace state_test {
namespace {

using state::AudioController;
using state::AudioNames;

class AudioControllerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mode_ = &MakeGameMode();
    audio_ = &state::CreateAudioController(World());
    // Anything played while the service was being set up must not count as a test's own sound.
    World().Service<engine::AudioDevice>().ClearHistory();
  }
  state::GameMode* mode_ = nullptr;
  AudioController* audio_ = nullptr;
};

TEST(AudioNamesTest, EveryValueHasItsOwnNameAndAStandInClip) {
  EXPECT_EQ(state::NameOf(AudioNames::NULL_), "NULL");
  EXPECT_EQ(state::NameOf(AudioNames::pause_touch), "pause_touch");
  // Two fixed points of the numbering; a value inserted or removed before them shifts them and
  // fails here.
  EXPECT_EQ(int(AudioNames::sound_combo10), 17);
  EXPECT_EQ(int(AudioNames::TripleBG5), 43);
  // 43 is the last value, so 44 lies just past the table and has to give an empty name instead of
  // reading beyond it.
  EXPECT_EQ(state::NameOf(AudioNames(44)), "");
  // Starts at 1 because value 0 is the "no sound" entry, which has no clip to make.
  for (int i = 1; i < state::kAudioNameCount; ++i) {
    const auto name = state::NameOf(AudioNames(i));
    EXPECT_EQ(state::AudioNameFrom(name), AudioNames(i)) << name;
    EXPECT_FALSE(engine::SynthesiseSound(name)->samples.empty()) << "no stand-in clip for " << name;
  }
}

struct Case {
  const char* what;
  // Operation and source are given as functions because the service is created anew for each test,
  // after this table exists.
  std::function<void(AudioController&, AudioNames)> play;
  std::function<engine::AudioSource*(AudioController&)> source;
  float volume;
  bool warnsWhenMissing;  // a clip that is not there is logged; sounds switched off are not
};

// The plain effect is the one operation that stays silent in the log when its clip is missing; the
// other three warn.
const Case kCases[] = {
    {"effect", [](AudioController& a, AudioNames n) { a.PlaySound(n); },
     [](AudioController& a) { return a.audioSource.get(); }, 0.9f, false},
    {"button", [](AudioController& a, AudioNames n) { a.PlayButtonSound(n); },
     [](AudioController& a) { return a.ButtonaudioSource.get(); }, 0.9f, true},
    {"coin", [](AudioController& a, AudioNames n) { a.PlayCoinSound(n); },
     [](AudioController& a) { return a.CoinaudioSource.get(); }, 1.15f, true},
    {"combo", [](AudioController& a, AudioNames n) { a.PlayComboSound(n); },
     [](AudioController& a) { return a.ComboaudioSource.get(); }, 1.2f, true},
};

TEST_F(AudioControllerTest, EachOperationPlaysOnItsSourceAtItsVolumeOnlyWhileSoundsAreOn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    World().Service<engine::AudioDevice>().ClearHistory();
    engine::Log::Clear();
    mode_->SFX = true;
    c.play(*audio_, AudioNames::match_items);
    H().StepFrames(1);
    EXPECT_EQ(Played(), std::vector<std::string>{"match_items"});
    EXPECT_FLOAT_EQ(c.source(*audio_)->Volume(), c.volume);
    EXPECT_FALSE(engine::Log::Contains("problem with playing"));

    mode_->SFX = false;
    // Another sound than before, so it could not be mistaken for the first one in the history.
    c.play(*audio_, AudioNames::open_chain);
    H().StepFrames(1);
    // The history is not cleared between the halves: the one entry is still match_items from
    // above.
    EXPECT_EQ(Played().size(), 1u) << "nothing plays with sounds off";
    EXPECT_FALSE(engine::Log::Contains("problem with playing")) << "a switched-off sound is no error";
  }
}

TEST_F(AudioControllerTest, AMissingClipPlaysNothingAndTheWarningNamesTheSound) {
  // With an empty list each lookup fails while sounds are still switched on, which separates a
  // missing clip from a muted one.
  audio_->audioClipList.clear();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    c.play(*audio_, AudioNames::sound_cube);
    EXPECT_EQ(engine::Log::Contains("'sound_cube'"), c.warnsWhenMissing);
  }
  H().StepFrames(1);
  EXPECT_TRUE(Played().empty());
}

TEST_F(AudioControllerTest, TheEarlierOfTwoClipsWithOneNameIsUsed) {
  // The two differ in their samples but share a name, so comparing pointers shows which one was
  // found.
  auto first = std::make_shared<engine::AudioClip>(engine::AudioClip{"Prize", engine::kAudioRate, {1, 2, 3}, {}, {}});
  auto second = std::make_shared<engine::AudioClip>(engine::AudioClip{"Prize", engine::kAudioRate, {4}, {}, {}});
  audio_->audioClipList = {first, second};
  EXPECT_EQ(audio_->GetClipByName("Prize"), first);
  EXPECT_EQ(audio_->GetClipByName("Decor1"), nullptr);
}

TEST_F(AudioControllerTest, TheMusicSourceTakesATunesClipAndKeepsItForNull) {
  engine::AudioSource* music = audio_->GetAudioSourceOnLoop(AudioNames::Decor2);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music, audio_->audioSourceOnLoop.get());
  EXPECT_EQ(music->Clip()->name, "Decor2");
  // The "no sound" value hands back the same source with its tune untouched, a way to reach the
  // music without changing it.
  EXPECT_EQ(audio_->GetAudioSourceOnLoop(AudioNames::NULL_)->Clip()->name, "Decor2");
  audio_->audioClipList.clear();
  EXPECT_EQ(audio_->GetAudioSourceOnLoop(AudioNames::TripleBG1)->Clip()->name, "Decor2") << "no clip: keeps its clip";
  // Switched off before Play, the setting that silences the four effect operations.
  mode_->SFX = false;
  music->Play();
  H().StepFrames(1);
  EXPECT_TRUE(music->IsPlaying()) << "music does not follow the sound setting";
}

TEST_F(AudioControllerTest, TheFirstServiceStaysTheInstanceAndSurvivesSceneLoads) {
  EXPECT_EQ(AudioController::Instance.get(), audio_);
  // Unlike a second manager of another kind, this one does not take the instance over, though its
  // object is still moved to the scene that survives loads.
  AudioController& second = state::CreateAudioController(World());
  EXPECT_EQ(AudioController::Instance.get(), audio_);
  EXPECT_EQ(second.GetObject().SceneId(), engine::World::kSurvivorsScene);
}

}  // namespace
}  // namespace state_test
