#pragma once
// The sound output of one world (a World service): clips by name and the
// voices now sounding. Plays through SDL2_mixer when a device opens; without
// one a silent backend keeps exactly the same state, so the game goes on and
// tests can see what played.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

class World;

enum class AudioBackend { Mixer, Silent };

using VoiceId = uint32_t;  // 0 is no voice

// One start of a clip, kept for tests and the debug overlay.
struct PlayedSound {
  std::string clip;
  float volume = 1;
  bool loop = false;
  double at = 0;  // unscaled world seconds when it started sounding
};

class AudioDevice {
 public:
  // Opens the preferred backend (a mixer that does not open falls back to
  // silent, logged once) and advances its voices once a frame on unscaled time.
  explicit AudioDevice(World& world);
  AudioDevice(World& world, AudioBackend backend);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  [[nodiscard]] AudioBackend Backend() const { return backend_; }
  // What devices made from now on open; the app's mute flag and tests set it.
  static void SetPreferredBackend(AudioBackend backend);
  [[nodiscard]] static AudioBackend PreferredBackend();

  // Adds a clip; a later clip with a name already added is ignored (logged).
  void AddClip(std::shared_ptr<const AudioClip> clip);
  // The clip added first with that name, or null.
  [[nodiscard]] std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;

  // Starts `clip` after `delay` unscaled seconds (0: at once) at `volume`
  // (0 to 1; more is played as 1). A null or empty clip gives no voice (0).
  // A clip still being made is never waited for when it can say so (its
  // `ready`): its voice starts, and is heard, for its whole length, once
  // the clip is whole (a clip that turns out empty ends its voice then).
  // Else it is awaited when it starts.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float delay = 0);
  // Stops a voice, started or still waiting; unknown ids are ignored.
  void Stop(VoiceId voice);
  // Volume of one voice from now on; unknown ids are ignored.
  void SetVolume(VoiceId voice, float volume);
  // True while the voice sounds: started, and not stopped or run out.
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  // True while the voice waits for its delay.
  [[nodiscard]] bool IsWaiting(VoiceId voice) const;

  // Ends voices that ran out and starts delayed ones that are due; the world
  // calls it once a frame.
  void Update(double now);
  // Names of the clips sounding now, oldest voice first.
  [[nodiscard]] std::vector<std::string> Sounding() const;
  // Every start so far, oldest first (the last 256).
  [[nodiscard]] const std::vector<PlayedSound>& History() const { return history_; }
  // Forgets the starts so far; what plays goes on.
  void ClearHistory() { history_.clear(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool started = false;
    bool made = true;      // false while started with its clip still being made: silent
    double startAt = 0;    // unscaled seconds
    double heardFrom = 0;  // when it began to be heard: startAt, or once its clip was made
    int channel = -1;      // mixer channel while started, else -1
  };
  struct Chunk;
  void Start(VoiceId id, Voice& voice);
  void Sound(Voice& voice, double from);
  void Release(Voice& voice);
  Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

  World* world_;
  AudioBackend backend_ = AudioBackend::Silent;
  int systemId_ = 0;
  double now_ = 0;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> order_;  // voice ids in start order
  VoiceId nextId_ = 1;
  std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
  std::vector<PlayedSound> history_;
};

}  // namespace engine
