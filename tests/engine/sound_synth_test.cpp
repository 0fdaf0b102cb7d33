#include "engine/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/log.h"
#include "engine/sound_batch.h"

using namespace engine;

namespace {

// Every sound name the game addresses (all but "NULL").
const char* const kGameSounds[] = {
    "match_items", "open_chain", "pause_touch", "pickup_item1", "pickup_item2", "pickup_item3",
    "sound_chainunlock", "sound_combo1", "sound_combo2", "sound_combo3", "sound_combo4", "sound_combo5",
    "sound_combo6", "sound_combo7", "sound_combo8", "sound_combo9", "sound_combo10", "sound_game_lose",
    "sound_MergeFly", "start_level_combo", "touch_item", "sound_putdown", "sound_putup", "sound_touch_item",
    "sound_game_win", "sound_starfall2", "sound_freeze", "sound_Refresh", "sound_tips", "sound_wand",
    "sound_cube", "end_level_progress1", "end_level_progress2", "UpgradeDecor", "Prize", "PrizeChest",
    "PrizeChestProgress", "DecorComplete", "Decor1", "Decor2", "TripleBG1", "TripleBG3", "TripleBG5"};
const char* const kTunes[] = {"Decor1", "Decor2", "TripleBG1", "TripleBG3", "TripleBG5"};

// Similarity of two clips over their common start, from -1 to 1.
float Correlation(const AudioClip& a, const AudioClip& b) {
  const size_t n = std::min(a.samples.size(), b.samples.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += double(a.samples[i]) * b.samples[i];
    aa += double(a.samples[i]) * a.samples[i];
    bb += double(b.samples[i]) * b.samples[i];
  }
  return aa > 0 && bb > 0 ? float(ab / std::sqrt(aa * bb)) : 1.0f;
}

class SoundSynth : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips_ = new std::vector<std::shared_ptr<const AudioClip>>(SynthesiseAllSounds()); }
  static void TearDownTestSuite() { delete clips_; }
  static const AudioClip& Clip(std::string_view name) {
    for (const auto& c : *clips_)
      if (c->name == name) return *c;
    static const AudioClip none;
    ADD_FAILURE() << "no clip named " << name;
    return none;
  }
  static inline std::vector<std::shared_ptr<const AudioClip>>* clips_ = nullptr;
};

TEST_F(SoundSynth, EverySoundNameHasAClipOfThatName) {
  EXPECT_EQ(clips_->size(), std::size(kGameSounds));
  for (const char* name : kGameSounds) {
    const AudioClip& clip = Clip(name);
    EXPECT_FALSE(clip.samples.empty()) << name;
    EXPECT_EQ(clip.sampleRate, kAudioRate);
    const bool tune = std::find(std::begin(kTunes), std::end(kTunes), std::string_view(name)) != std::end(kTunes);
    EXPECT_EQ(IsSynthTune(name), tune) << name;
    if (tune) EXPECT_GE(clip.Length(), 4.0f) << name;
    else EXPECT_LE(clip.Length(), 2.0f) << name;  // effects stay short
  }
}

TEST_F(SoundSynth, NoTwoClipsSoundTheSame) {
  for (size_t i = 0; i < clips_->size(); ++i)
    for (size_t j = i + 1; j < clips_->size(); ++j) {
      const AudioClip& a = *(*clips_)[i];
      const AudioClip& b = *(*clips_)[j];
      EXPECT_LT(Correlation(a, b), 0.9f) << a.name << " and " << b.name;
    }
}

TEST_F(SoundSynth, ClipsStayInRangeAndTunesLoopWithoutAClick) {
  for (const auto& clip : *clips_) {
    int peak = 0, steepest = 0;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
      peak = std::max(peak, std::abs(int(clip->samples[i])));
      if (i > 0) steepest = std::max(steepest, std::abs(clip->samples[i] - clip->samples[i - 1]));
    }
    EXPECT_GT(peak, 8000) << clip->name << " is too quiet";
    EXPECT_LT(peak, 32000) << clip->name << " clips";
    if (IsSynthTune(clip->name)) {
      // The seam from the last sample back to the first is no steeper than the tune itself.
      const int seam = std::abs(clip->samples.front() - clip->samples.back());
      EXPECT_LE(seam, steepest) << clip->name;
    }
  }
}

TEST(SoundSynthNames, UnknownNameGivesAnEmptyClipAndAWarning) {
  Log::SetQuiet(true);
  Log::Clear();
  auto clip = SynthesiseSound("sound_missing");
  EXPECT_TRUE(clip->samples.empty());
  EXPECT_EQ(clip->name, "sound_missing");
  EXPECT_TRUE(Log::Contains("sound_missing"));
  EXPECT_FALSE(IsSynthTune("sound_missing"));
}

}  // namespace

// The batch hands out every clip at once and fills it in behind; an awaited
// clip is whole when the call returns, whether the worker or the caller made it.
TEST_F(SoundSynth, ABatchClipAwaitedIsWholeAndTheSameAsOneMadeAtOnce) {
  for (const char* first : {"Decor1", "sound_cube", "TripleBG5"}) {
    SoundBatch batch;
    const auto clips = batch.Clips();
    ASSERT_EQ(clips.size(), SynthSoundNames().size());
    for (const auto& clip : clips) {
      if (clip->name != first) continue;
      clip->awaitMade();
      EXPECT_EQ(clip->samples, Clip(first).samples) << first;
    }
    for (const auto& clip : clips) clip->awaitMade();
    EXPECT_TRUE(batch.AllMade());
    for (const auto& clip : clips) EXPECT_EQ(clip->samples, Clip(clip->name).samples) << clip->name;
  }
}

// Asking whether a clip is whole never makes it on the caller's thread, and
// a clip asked for is made without anyone waiting on it.
TEST_F(SoundSynth, ABatchClipAskedForIsMadeByTheWorkerAndTheSameAsOneMadeAtOnce) {
  SoundBatch batch;
  const auto clips = batch.Clips();
  const auto last = std::find_if(clips.rbegin(), clips.rend(), [](const auto& c) { return !IsSynthTune(c->name); });
  ASSERT_NE(last, clips.rend());
  const auto& clip = *last;  // the worker's last: a short sound after every tune
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!clip->ready() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(clip->ready());
  EXPECT_EQ(clip->samples, Clip(clip->name).samples) << clip->name;
}

TEST_F(SoundSynth, ABatchLeftAtOnceJoinsItsWorkerAndLeavesNoHalfMadeClip) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  {
    SoundBatch batch;
    clips = batch.Clips();
  }  // joins the worker: no clip is written after this
  for (const auto& clip : clips) {
    clip->awaitMade();  // the batch is gone: returns at once
    EXPECT_TRUE(clip->samples.empty() || clip->samples == Clip(clip->name).samples) << clip->name;
  }
}
