/*
 * Builds short effects and looping tunes as 16-bit samples from a table of recipes, with no audio
 * files read here. A name is looked up in the table, its recipe adds notes and noise into a float
 * Track of the recipe's length, and Finish scales the whole mix to a chosen peak. Volumes inside a
 * recipe are therefore relative to one another. The recipe table and the name list are built on
 * first use and then stay constant, while each synthesis call has its own Track and clip.
 */
#include "engine/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

enum class Wave { Sine, Triangle, Square, Saw };

// Semitones from A4 to a frequency.
float Pitch(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// A float buffer that notes and noise are added into; the tail past the end
// wraps to the start for loops, so the seam is silent-free and click-free.
class Track {
 public:
  // The length is cut to whole samples. They must start at zero because notes and noise are summed
  // into them.
  Track(float seconds, bool loop) : samples_(size_t(seconds * kAudioRate), 0.0f), loop_(loop) {}

  // A note from `start` for `length` seconds, sliding to `toHz`, with an
  // attack and an exponential fade that reaches silence at its end.
  void Note(float start, float hz, float length, Wave wave, float volume, float toHz = 0, float attack = 0.005f) {
    // A zero or negative target means no slide, so callers that need to pass `attack` give 0 for
    // `toHz`.
    if (toHz <= 0) toHz = hz;
    // A length under one sample gives a count of 0, so the loop is skipped and nothing divides by
    // it.
    const int first = int(start * kAudioRate), count = int(length * kAudioRate);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
      const float t = float(i) / float(count);
      // The slide is linear in hertz: from 500 to 800 it is at 650 halfway through.
      const float f = hz + (toHz - hz) * t;
      // Phase is summed sample by sample because the frequency changes during a slide; multiplying
      // the current frequency by the elapsed time would bend the pitch too far. Dropping the whole
      // part keeps it in 0..1, the range Shape's triangle, square and saw formulas need.
      phase += f / kAudioRate;
      phase -= std::floor(phase);
      // The envelope rises from 0 over `attack` seconds, so a note starts without a click, and is
      // multiplied by a squared fade: halfway through a note the fade is at 0.25.
      const float env = std::min(1.0f, float(i) / (attack * kAudioRate)) * std::pow(1.0f - t, 2.0f);
      Add(first + i, Shape(wave, phase) * env * volume);
    }
  }

  // A noise burst through a one-pole filter: low `tone` is a thud, high a hiss.
  void Noise(float start, float length, float volume, float tone) {
    const int first = int(start * kAudioRate), count = int(length * kAudioRate);
    float low = 0;
    for (int i = 0; i < count; ++i) {
      // The generator relies on unsigned wrap-around. The seed carries on from burst to burst
      // within a track, so two bursts differ, yet every new track starts from the same seed and a
      // recipe gives the same samples each time.
      seed_ = seed_ * 1664525u + 1013904223u;
      // The top 24 bits are used because the low bits of such a generator repeat quickly. A float
      // holds 24 bits exactly, and the result lies from -1 to just under 1.
      const float white = float(seed_ >> 8) / float(1 << 24) * 2 - 1;
      // The filter moves by the fraction `tone` towards the new value: 1 would pass the noise
      // unchanged, while 0.1 follows it slowly and leaves mostly low frequencies.
      low += (white - low) * tone;
      const float t = float(i) / float(count);
      Add(first + i, low * std::pow(1.0f - t, 3.0f) * volume);
    }
  }

  void Chord(float start, std::initializer_list<float> semitones, float length, Wave wave, float volume) {
    // The volume is shared among the notes, so a four-note chord at 0.8 plays each at 0.2 and
    // their sum stays within 0.8.
    for (float s : semitones) Note(start, Pitch(s), length, wave, volume / float(semitones.size()), 0, 0.02f);
  }
  // Notes start `step` apart at full volume each and overlap when `length` is longer. Four notes
  // with step 0.1 and length 0.25 end at 3 * 0.1 + 0.25 = 0.55 s, which the recipe's length has to
  // cover.
  void Arpeggio(float start, std::initializer_list<float> semitones, float step, float length, Wave wave, float volume) {
    float t = start;
    for (float s : semitones) {
      Note(t, Pitch(s), length, wave, volume);
      t += step;
    }
  }

  // Peak-normalised 16-bit samples.
  std::vector<int16_t> Finish(float peak = 0.8f) const {
    // The small floor keeps a silent track from dividing by zero; it comes out as zeros.
    float top = 1e-6f;
    for (float s : samples_) top = std::max(top, std::abs(s));
    std::vector<int16_t> out(samples_.size());
    // The loudest sample lands on `peak` of full scale, 0.8 giving 26214, so a peak of at most 1
    // cannot overflow 16 bits.
    for (size_t i = 0; i < samples_.size(); ++i) out[i] = int16_t(std::lround(samples_[i] / top * peak * 32767.0f));
    return out;
  }

 private:
  // Takes a phase in 0..1. Sine and triangle swing between -1 and 1 (the triangle is -1 at phase 0
  // and 1 at 0.5), the square between -0.6 and 0.6, the saw between -0.7 and 0.7.
  static float Shape(Wave wave, float phase) {
    switch (wave) {
      case Wave::Sine: return std::sin(2 * kPi * phase);
      case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
      case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;
      case Wave::Saw: return (2 * phase - 1) * 0.7f;
    }
    return 0;
  }
  void Add(int index, float value) {
    if (index < 0) return;
    if (size_t(index) >= samples_.size()) {
      // An effect loses what runs past its end, whereas a loop folds it back by the remainder,
      // however many lengths past it lies.
      if (!loop_) return;
      index %= int(samples_.size());
    }
    samples_[size_t(index)] += value;
  }

  std::vector<float> samples_;
  bool loop_;
  uint32_t seed_ = 12345;
};

// Semitones from A4 of a few notes used below.
constexpr float C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15;

void Combo(Track& t, int level) {
  // Each step of the combo climbs a whole tone and adds a note.
  const float root = C4 + 2.0f * float(level);
  float time = 0;
  // Integer division adds a note at levels 3, 6 and 9: level 1 plays two before the closing note,
  // level 10 plays five.
  for (int i = 0; i < 2 + level / 3; ++i) {
    const float offsets[] = {0, 4, 7, 12};
    // The offsets are a major chord with its octave. A fifth note (i = 4) starts the pattern again
    // 12 semitones higher.
    t.Note(time, Pitch(root + offsets[i % 4] + 12.0f * float(i / 4)), 0.18f, Wave::Triangle, 0.6f);
    time += 0.06f;
  }
  t.Note(time, Pitch(root + 12), 0.3f, Wave::Sine, 0.5f);
}

// A looping tune: bass, pad and a melody over a four-chord progression.
void Tune(Track& t, float beat, std::initializer_list<float> roots, std::initializer_list<float> melody, Wave lead) {
  // A bar is four beats and holds one root. `melody` needs at least one entry, since its entries
  // are what move the second loop's time on.
  const float bar = beat * 4;
  float time = 0;
  for (int repeat = 0; repeat < 2; ++repeat) {
    for (float root : roots) {
      t.Note(time, Pitch(root - 24), bar, Wave::Sine, 0.35f, 0, 0.02f);
      // The offsets from the root make a major triad one octave below it, whatever the root.
      t.Chord(time, {root - 12, root - 8, root - 5}, bar, Wave::Triangle, 0.3f);
      time += bar;
    }
  }
  time = 0;
  // Two passes over the roots. With beat 0.5 and four roots this is 16 s against Decor1's 8 s
  // buffer, so the second pass wraps onto the first. A tune's `seconds` must stay in step with its
  // beat and roots, or the wrapped notes fall off the beat.
  const float total = bar * float(roots.size()) * 2;
  // Summed float beats can land just short of the total; the 0.01 s margin stops an extra note
  // from starting there.
  while (time < total - 0.01f) {
    for (float note : melody) {
      // Values of -99 or less, written as -100 in the melodies, are rests: nothing sounds but the
      // beat still passes.
      if (note > -99) t.Note(time, Pitch(note), beat * 0.9f, lead, 0.22f, 0, 0.01f);
      time += beat;
      if (time >= total - 0.01f) break;
    }
  }
}

// `name` is a view, so its text must outlive the table. `seconds` sets the buffer length and must
// cover an effect's last note. `tune` selects both wrapping and the lower peak.
struct Recipe {
  std::string_view name;
  float seconds;
  bool tune;
  std::function<void(Track&)> play;
};

// Built once, on the first call, and the language makes other threads wait for that. The vector
// never changes afterwards, so pointers and views into it stay valid.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r = {
        {"match_items", 0.45f, false, [](Track& t) { t.Arpeggio(0, {C5, E5, G5}, 0.07f, 0.25f, Wave::Triangle, 0.6f); }},
        {"open_chain", 0.5f, false, [](Track& t) {
           t.Noise(0, 0.12f, 0.6f, 0.8f);
           t.Note(0, 1250, 0.3f, Wave::Square, 0.3f);
           t.Note(0.15f, 1600, 0.3f, Wave::Square, 0.25f);
         }},
        {"pause_touch", 0.08f, false, [](Track& t) { t.Note(0, 880, 0.07f, Wave::Sine, 0.8f); }},
        {"pickup_item1", 0.12f, false, [](Track& t) { t.Note(0, 500, 0.11f, Wave::Sine, 0.7f, 800); }},
        {"pickup_item2", 0.12f, false, [](Track& t) { t.Note(0, 620, 0.11f, Wave::Triangle, 0.7f, 930); }},
        {"pickup_item3", 0.14f, false, [](Track& t) { t.Note(0, 740, 0.13f, Wave::Sine, 0.7f, 1100); }},
        {"sound_chainunlock", 0.7f, false, [](Track& t) {
           t.Noise(0, 0.08f, 0.5f, 0.9f);
           t.Noise(0.12f, 0.08f, 0.5f, 0.9f);
           t.Note(0.25f, Pitch(G4), 0.4f, Wave::Triangle, 0.5f, Pitch(G5));
         }},
    };
    for (int i = 1; i <= 10; ++i) {
      // Static because the recipes keep views of these strings; locals would be gone after the
      // loop step.
      static const std::string names[10] = {"sound_combo1", "sound_combo2", "sound_combo3", "sound_combo4",
                                            "sound_combo5", "sound_combo6", "sound_combo7", "sound_combo8",
                                            "sound_combo9", "sound_combo10"};
      // The length grows with the level to fit the added notes: level 10 ends at 5 * 0.06 + 0.3 =
      // 0.6 s within 0.7 s.
      r.push_back({names[i - 1], 0.4f + 0.03f * float(i), false, [i](Track& t) { Combo(t, i); }});
    }
    std::vector<Recipe> more = {
        {"sound_game_lose", 1.0f, false, [](Track& t) {
           t.Note(0, Pitch(G4), 0.3f, Wave::Saw, 0.4f);
           t.Note(0.25f, Pitch(F4), 0.3f, Wave::Saw, 0.4f);
           t.Note(0.5f, Pitch(E4), 0.5f, Wave::Saw, 0.4f, Pitch(C4));
         }},
        {"sound_MergeFly", 0.5f, false, [](Track& t) {
           t.Noise(0, 0.45f, 0.4f, 0.15f);
           t.Note(0, 300, 0.45f, Wave::Sine, 0.4f, 1200);
         }},
        {"start_level_combo", 0.6f, false, [](Track& t) { t.Arpeggio(0, {G4, C5, E5, G5}, 0.1f, 0.25f, Wave::Square, 0.35f); }},
        {"touch_item", 0.04f, false, [](Track& t) { t.Note(0, 1200, 0.035f, Wave::Triangle, 0.7f); }},
        {"sound_putdown", 0.1f, false, [](Track& t) {
           t.Note(0, 180, 0.09f, Wave::Sine, 0.9f, 110);
           t.Noise(0, 0.03f, 0.3f, 0.1f);
         }},
        {"sound_putup", 0.08f, false, [](Track& t) { t.Note(0, 320, 0.07f, Wave::Sine, 0.8f, 520); }},
        {"sound_touch_item", 0.05f, false, [](Track& t) { t.Note(0, 1000, 0.03f, Wave::Square, 0.4f); }},
        {"sound_game_win", 1.4f, false, [](Track& t) {
           t.Arpeggio(0, {C5, E5, G5}, 0.12f, 0.2f, Wave::Square, 0.35f);
           t.Chord(0.36f, {C5, E5, G5, C6}, 1.0f, Wave::Triangle, 0.8f);
         }},
        {"sound_starfall2", 0.9f, false, [](Track& t) {
           const float notes[] = {C6 + 7, C6 + 4, C6, G5, E5, C5};
           for (int i = 0; i < 6; ++i) t.Note(0.1f * float(i), Pitch(notes[i]), 0.3f, Wave::Sine, 0.5f);
         }},
        {"sound_freeze", 0.8f, false, [](Track& t) {
           t.Noise(0, 0.7f, 0.3f, 0.9f);
           t.Note(0, 2200, 0.75f, Wave::Sine, 0.3f, 1800);
           t.Note(0.05f, 3100, 0.6f, Wave::Sine, 0.2f, 2600);
         }},
        {"sound_Refresh", 0.55f, false, [](Track& t) {
           t.Note(0, 400, 0.25f, Wave::Triangle, 0.5f, 900);
           t.Note(0.25f, 900, 0.28f, Wave::Triangle, 0.5f, 500);
         }},
        {"sound_tips", 0.5f, false, [](Track& t) {
           t.Note(0, 660, 0.25f, Wave::Sine, 0.6f);
           t.Note(0.15f, 990, 0.3f, Wave::Sine, 0.6f);
         }},
        {"sound_wand", 0.7f, false, [](Track& t) {
           t.Note(0, 600, 0.6f, Wave::Sine, 0.4f, 2400);
           for (int i = 0; i < 5; ++i) t.Note(0.1f * float(i), Pitch(C6 + 3.0f * float(i)), 0.15f, Wave::Triangle, 0.25f);
         }},
        {"sound_cube", 0.2f, false, [](Track& t) {
           t.Note(0, 820, 0.15f, Wave::Triangle, 0.7f);
           t.Noise(0, 0.04f, 0.4f, 0.5f);
         }},
        {"end_level_progress1", 0.15f, false, [](Track& t) { t.Note(0, 700, 0.14f, Wave::Square, 0.4f, 760); }},
        {"end_level_progress2", 0.35f, false, [](Track& t) { t.Note(0, 1050, 0.33f, Wave::Sine, 0.7f); }},
        {"UpgradeDecor", 0.9f, false, [](Track& t) {
           t.Arpeggio(0, {F4, A4, C5, F4 + 12, A4 + 12}, 0.08f, 0.3f, Wave::Triangle, 0.5f);
           t.Noise(0.4f, 0.4f, 0.15f, 0.95f);
         }},
        {"Prize", 0.7f, false, [](Track& t) {
           t.Note(0, Pitch(E5), 0.35f, Wave::Sine, 0.6f);
           t.Note(0.2f, Pitch(C5), 0.45f, Wave::Sine, 0.6f);
         }},
        {"PrizeChest", 1.1f, false, [](Track& t) {
           t.Note(0, 140, 0.15f, Wave::Sine, 0.8f, 90);
           t.Arpeggio(0.15f, {D4, F4 + 2, A4, D5, F4 + 14}, 0.09f, 0.4f, Wave::Triangle, 0.45f);
         }},
        {"PrizeChestProgress", 0.8f, false, [](Track& t) { t.Arpeggio(0, {B4, D5, B4 + 7, B4 + 12}, 0.07f, 0.35f, Wave::Sine, 0.5f); }},
        {"DecorComplete", 1.8f, false, [](Track& t) {
           // Four steps of 0.15 s lead to the first chord at 0.6 s; it lasts 0.4 s, and the second
           // runs from 1.0 s to the clip's end at 1.8 s.
           t.Arpeggio(0, {C5, D5, E5, G5}, 0.15f, 0.25f, Wave::Square, 0.3f);
           t.Chord(0.6f, {F4, A4, C5}, 0.4f, Wave::Triangle, 0.6f);
           t.Chord(1.0f, {E4, G4, C5, E5}, 0.8f, Wave::Triangle, 0.7f);
         }},
        {"Decor1", 8.0f, true, [](Track& t) { Tune(t, 0.5f, {C4, A4 - 12, F4, G4}, {E5, D5, C5, -100, G4, A4, C5, D5}, Wave::Sine); }},
        {"Decor2", 9.6f, true, [](Track& t) { Tune(t, 0.6f, {F4, D4, B4 - 12 - 1, C4}, {C5, -100, A4, F4, G4, A4, -100, C5}, Wave::Triangle); }},
        {"TripleBG1", 6.4f, true, [](Track& t) { Tune(t, 0.4f, {A4 - 12, F4, C4, G4}, {A4, C5, E5, C5, B4, G4, E4, G4}, Wave::Square); }},
        {"TripleBG3", 5.6f, true, [](Track& t) { Tune(t, 0.35f, {D4, G4, A4 - 12, D4}, {D5, A4, F4, A4, E5, C5, A4, C5}, Wave::Triangle); }},
        {"TripleBG5", 7.2f, true, [](Track& t) { Tune(t, 0.45f, {G4, E4, C4, D4}, {B4, D5, G5, D5, C5, E5, G5, E5}, Wave::Saw); }},
    };
    r.insert(r.end(), more.begin(), more.end());
    return r;
  }();
  return recipes;
}

// Matches the exact name, case included, and returns null when there is none.
const Recipe* Find(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SynthSoundNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const Recipe& r : Recipes()) n.push_back(r.name);
    return n;
  }();
  return names;
}

bool IsSynthTune(std::string_view name) {
  const Recipe* r = Find(name);
  return r && r->tune;
}

std::shared_ptr<const AudioClip> SynthesiseSound(std::string_view name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  const Recipe* r = Find(name);
  if (!r) {
    Log::Warning("no stand-in sound named '" + std::string(name) + "'");
    return clip;
  }
  Track track(r->seconds, r->tune);
  r->play(track);
  // Finish comes after the whole recipe has played, as the peak depends on the full mix. Tunes are
  // scaled lower than effects.
  clip->samples = track.Finish(r->tune ? 0.6f : 0.8f);
  return clip;
}

// Synthesises everything anew on the calling thread at each call; nothing is kept between calls.
std::vector<std::shared_ptr<const AudioClip>> SynthesiseAllSounds() {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (std::string_view name : SynthSoundNames()) clips.push_back(SynthesiseSound(name));
  return clips;
}

}  // namespace engine
