#pragma once
// A sound source on an object: a clip, a volume and a loop flag, played
// through the world's AudioDevice. Hiding or destroying the object stops it.
#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // Copies the settings, not what is playing.
  AudioSource(const AudioSource& other);

  [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  [[nodiscard]] float Volume() const { return volume_; }
  // Also changes what plays now, one-shots included (each keeps its scale).
  void SetVolume(float volume);
  [[nodiscard]] bool Loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }

  // Plays the clip from its start, replacing the source's previous Play;
  // one-shots go on. Nothing plays on a hidden object.
  void Play();
  // Like Play, after `seconds` of unscaled time.
  void PlayDelayed(float seconds);
  // Plays `clip` once over whatever the source plays, at volume x scale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // Stops everything the source plays or waits to play.
  void Stop();
  // True while the clip of Play or any one-shot sounds.
  [[nodiscard]] bool IsPlaying() const;

 private:
  void OnHide() override { Stop(); }
  [[nodiscard]] AudioDevice* Device() const;
  void Prune();

  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
