#pragma once
// Every stand-in sound, made behind the game's back: the clips exist at
// once, named and still silent, and a worker thread fills them in, tunes
// first. Whoever needs a clip before the worker reached it makes it on the
// spot (or waits for the worker to finish it), so start-up does no sound
// work and no sound is ever played half made.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

class SoundBatch {
 public:
  // Starts the worker on the clips of SynthSoundNames().
  SoundBatch();
  // Stops the worker after the clip it is making; clips not made stay silent.
  ~SoundBatch();
  SoundBatch(const SoundBatch&) = delete;
  SoundBatch& operator=(const SoundBatch&) = delete;

  // Every clip, in SynthSoundNames() order. Read a clip's samples only after Made().
  [[nodiscard]] std::vector<std::shared_ptr<const AudioClip>> Clips() const;
  // Returns once `clip` is made; a clip of another batch returns at once.
  void Made(const AudioClip* clip);
  // True when the worker has made every clip.
  [[nodiscard]] bool AllMade() const;

 private:
  enum State : int { kWaiting, kMaking, kDone };
  struct Slot {
    std::shared_ptr<AudioClip> clip;
    std::atomic<int> state{kWaiting};
  };
  // Makes the slot's clip unless someone else took it; true when this call made it.
  bool Make(Slot& slot);
  void Work();

  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<size_t> order_;  // the worker's order: tunes first
  std::mutex mutex_;
  std::condition_variable done_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace engine
