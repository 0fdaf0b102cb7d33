#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/harness.h"
#include "engine/log.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> MakeClip(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(size_t(seconds * kAudioRate), int16_t(1000));
  return clip;
}

int CountOf(const std::vector<std::string>& names, std::string_view name) {
  return int(std::count(names.begin(), names.end(), name));
}

// Every case runs on both backends: the state must not depend on whether a
// sound card answered.
class AudioSourceTest : public ::testing::TestWithParam<AudioBackend> {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AudioDevice::SetPreferredBackend(GetParam());
    object_ = &harness_.GetWorld().CreateObject("Speaker");
    source_ = &object_->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioDevice::SetPreferredBackend(AudioBackend::Mixer); }
  AudioDevice& Device() { return harness_.GetWorld().Service<AudioDevice>(); }

  Harness harness_;
  Object* object_ = nullptr;
  AudioSource* source_ = nullptr;
  std::shared_ptr<const AudioClip> tick_ = MakeClip("tick", 0.5f);
  std::shared_ptr<const AudioClip> coin_ = MakeClip("coin", 0.3f);
};

TEST_P(AudioSourceTest, PlayOnceEndsWhenTheClipRunsOut) {
  source_->SetClip(tick_);
  source_->SetVolume(0.9f);
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  harness_.StepSeconds(0.4);
  EXPECT_TRUE(source_->IsPlaying());
  harness_.StepSeconds(0.2);
  EXPECT_FALSE(source_->IsPlaying());
  ASSERT_EQ(Device().History().size(), 1u);
  EXPECT_EQ(Device().History()[0].clip, "tick");
  EXPECT_FLOAT_EQ(Device().History()[0].volume, 0.9f);
}

TEST_P(AudioSourceTest, LoopPlaysUntilStopped) {
  source_->SetClip(tick_);
  source_->SetLoop(true);
  source_->Play();
  harness_.StepSeconds(2.0);
  EXPECT_TRUE(source_->IsPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(Device().Sounding().empty());
}

TEST_P(AudioSourceTest, OneShotsPlayOverWhatPlaysAndPlayReplacesItself) {
  source_->SetClip(tick_);
  source_->SetLoop(true);
  source_->Play();
  source_->PlayOneShot(coin_, 1.15f);
  source_->PlayOneShot(coin_);
  EXPECT_EQ(CountOf(Device().Sounding(), "tick"), 1);
  EXPECT_EQ(CountOf(Device().Sounding(), "coin"), 2);
  EXPECT_FLOAT_EQ(Device().History()[1].volume, 1.15f);  // kept as asked, played as full

  source_->Play();  // restarts the clip, leaves the one-shots alone
  EXPECT_EQ(CountOf(Device().Sounding(), "tick"), 1);
  EXPECT_EQ(CountOf(Device().Sounding(), "coin"), 2);
  harness_.StepSeconds(0.4);  // the one-shots ran out, the loop goes on
  EXPECT_EQ(Device().Sounding(), std::vector<std::string>{"tick"});
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, OneShotAloneCountsAsPlaying) {
  source_->PlayOneShot(coin_);
  EXPECT_TRUE(source_->IsPlaying());
  harness_.StepSeconds(0.35);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, PlayDelayedStartsAfterTheDelayEvenWhenGameTimeStops) {
  harness_.GetWorld().GetTime().SetTimeScale(0);  // a paused level still starts its tune
  source_->SetClip(tick_);
  source_->SetLoop(true);
  source_->PlayDelayed(2.0f);
  harness_.StepSeconds(1.9);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(Device().History().empty());
  harness_.StepSeconds(0.2);
  EXPECT_TRUE(source_->IsPlaying());
  ASSERT_EQ(Device().History().size(), 1u);
  EXPECT_NEAR(Device().History()[0].at, 2.0, 0.02);

  source_->PlayDelayed(1.0f);  // a new delayed play replaces the running one
  EXPECT_FALSE(source_->IsPlaying());
  source_->Stop();  // and a stop cancels one that waits
  harness_.StepSeconds(1.5);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, HidingOrDestroyingTheObjectStopsIt) {
  source_->SetClip(tick_);
  source_->SetLoop(true);
  source_->Play();
  object_->SetActive(false);
  EXPECT_FALSE(source_->IsPlaying());
  source_->Play();  // nothing plays on a hidden object
  EXPECT_FALSE(source_->IsPlaying());
  object_->SetActive(true);
  source_->Play();
  source_->PlayOneShot(coin_);
  harness_.GetWorld().Destroy(*object_);
  harness_.StepFrames(1);
  EXPECT_TRUE(Device().Sounding().empty());
}

TEST_P(AudioSourceTest, CopyTakesTheSettingsButNotWhatPlays) {
  source_->SetClip(tick_);
  source_->SetLoop(true);
  source_->SetVolume(0.5f);
  source_->Play();
  Object& copy = harness_.GetWorld().Instantiate(*object_);
  auto* other = copy.GetComponent<AudioSource>();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->IsPlaying());
  EXPECT_EQ(other->Clip(), tick_);
  EXPECT_TRUE(other->Loop());
  EXPECT_EQ(other->Volume(), 0.5f);
  other->Stop();  // stopping the copy leaves the original alone
  EXPECT_TRUE(source_->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(AudioBackend::Silent, AudioBackend::Mixer),
                         [](const auto& info) { return info.param == AudioBackend::Silent ? "Silent" : "Mixer"; });

TEST(AudioDevice, FirstClipOfANameWinsAndEmptyClipsGiveNoVoice) {
  Log::SetQuiet(true);
  Harness harness;
  AudioDevice device(harness.GetWorld(), AudioBackend::Silent);
  auto first = MakeClip("pause_touch", 0.1f);
  device.AddClip(first);
  device.AddClip(MakeClip("pause_touch", 0.2f));
  EXPECT_EQ(device.FindClip("pause_touch"), first);
  EXPECT_EQ(device.FindClip("missing"), nullptr);
  EXPECT_EQ(device.Play(nullptr, 1, false), 0u);
  EXPECT_EQ(device.Play(MakeClip("empty", 0), 1, false), 0u);
  EXPECT_FALSE(device.IsPlaying(0));
  EXPECT_TRUE(device.History().empty());
}

// The converted sound is found by the clip's address: the device keeps a clip
// it converted alive, added or not, so a new clip can never take its place.
TEST(AudioDevice, AConvertedClipLivesAsLongAsItsConversion) {
  Log::SetQuiet(true);
  Harness harness;
  std::weak_ptr<const AudioClip> seen;
  {
    AudioDevice device(harness.GetWorld(), AudioBackend::Mixer);
    if (device.Backend() != AudioBackend::Mixer) GTEST_SKIP() << "no mixer device here";
    auto clip = MakeClip("made_on_the_fly", 0.1f);
    seen = clip;
    device.Stop(device.Play(std::move(clip), 1, false));
    EXPECT_FALSE(seen.expired());
  }
  EXPECT_TRUE(seen.expired());
}

// A clip made on another thread is awaited when it starts sounding: a delayed
// start leaves the caller free until then, and the voice then runs its full length.
TEST_P(AudioSourceTest, AClipStillBeingMadeIsAwaitedOnlyWhenItStarts) {
  auto pending = std::make_shared<AudioClip>();
  pending->name = "tune";
  int awaited = 0;
  pending->awaitMade = [raw = pending.get(), &awaited] {
    if (awaited++ == 0) raw->samples.assign(size_t(0.5f * kAudioRate), int16_t(500));
  };
  source_->SetClip(pending);
  source_->PlayDelayed(1.0f);
  EXPECT_EQ(awaited, 0) << "not awaited while it waits for its delay";
  harness_.StepSeconds(0.9);
  EXPECT_EQ(awaited, 0);
  harness_.StepSeconds(0.2);
  EXPECT_GE(awaited, 1);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 1);
  harness_.StepSeconds(0.3);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 1) << "it runs the length it was made with";
  harness_.StepSeconds(0.3);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 0);

  auto silent = std::make_shared<AudioClip>();
  silent->name = "silent";
  silent->awaitMade = [] {};
  EXPECT_EQ(Device().Play(silent, 1, false), 0u) << "awaited at once and empty: no voice";
}

// A clip whose maker can say it is not whole yet is never waited for, not
// even when it starts: its voice starts at once and is heard, for its whole
// length, from the frame the clip is made.
TEST_P(AudioSourceTest, AClipThatSaysItIsStillBeingMadeIsHeardOnceMadeAndNeverWaitedFor) {
  struct Pending {
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
    bool whole = false;
    int waited = 0;  // awaited before it was whole: the frame would have stalled
    explicit Pending(std::string name) {
      clip->name = std::move(name);
      clip->ready = [this] { return whole; };
      clip->awaitMade = [this] { waited += whole ? 0 : 1; };
    }
  };
  Pending tune("tune"), empty("empty");
  EXPECT_NE(Device().Play(tune.clip, 1, false), 0u);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 1) << "started at once";
  ASSERT_FALSE(Device().History().empty());
  EXPECT_EQ(Device().History().back().clip, "tune");
  harness_.StepSeconds(1.0);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 1) << "not run out before it was made";

  tune.clip->samples.assign(size_t(0.5f * kAudioRate), int16_t(500));
  tune.whole = true;
  harness_.StepSeconds(0.4);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 1) << "its length counts from when it was made";
  harness_.StepSeconds(0.2);
  EXPECT_EQ(CountOf(Device().Sounding(), "tune"), 0);

  EXPECT_NE(Device().Play(empty.clip, 1, false, 0.1f), 0u);
  harness_.StepSeconds(0.2);
  EXPECT_EQ(CountOf(Device().Sounding(), "empty"), 1);
  empty.whole = true;
  harness_.StepFrames(1);
  EXPECT_EQ(CountOf(Device().Sounding(), "empty"), 0) << "made empty: its voice ends";
  EXPECT_EQ(tune.waited + empty.waited, 0) << "nothing was waited for";
}

}  // namespace
