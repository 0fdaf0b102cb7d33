#pragma once
// Stand-in sounds made at start-up: one short distinct clip for every sound
// name the game plays, and seamless loops for the tunes.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

// Every name with a clip, effects and tunes alike ("NULL" has none).
[[nodiscard]] const std::vector<std::string_view>& SynthSoundNames();
// True for the tunes, which are made to loop.
[[nodiscard]] bool IsSynthTune(std::string_view name);
// The clip of that name; an unknown name gives an empty clip (and a warning).
[[nodiscard]] std::shared_ptr<const AudioClip> SynthesiseSound(std::string_view name);
// Every clip of SynthSoundNames(), in that order.
[[nodiscard]] std::vector<std::shared_ptr<const AudioClip>> SynthesiseAllSounds();

}  // namespace engine
