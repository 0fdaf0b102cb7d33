#pragma once
// Every stand-in sound, made behind the game's back: the clips exist at
// once, named and still silent, and a worker thread fills them in, tunes
// first. A clip's awaitMade returns once it is whole: a clip the worker has
// not reached yet is made there and then, one it is making is waited for.
// A clip's ready never waits: it says whether the clip is whole, and one
// asked for before it is is the worker's next. The sound device asks, and
// sounds a clip once it is whole, so no frame waits for sound work.
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

class SoundBatch {
 public:
  // Starts the worker on the clips of SynthSoundNames().
  SoundBatch();
  // Stops the worker after the clip it is making; a clip not made by then
  // stays silent.
  ~SoundBatch();
  SoundBatch(const SoundBatch&) = delete;
  SoundBatch& operator=(const SoundBatch&) = delete;

  // Every clip, in SynthSoundNames() order. Read a clip's samples only after its awaitMade.
  [[nodiscard]] std::vector<std::shared_ptr<const AudioClip>> Clips() const;
  // True when every clip is made.
  [[nodiscard]] bool AllMade() const;

 private:
  struct Slots;
  std::shared_ptr<Slots> slots_;
  std::thread worker_;
};

}  // namespace engine
