/*
 * Drives the world's AudioDevice by voice id: main_ is the voice of the last Play, oneShots_ those
 * of PlayOneShot with their scales, and 0 means none. Volume changes and Stop reach both, while a
 * new Play replaces main_ alone. Ids can outlast their voices, which is harmless because the
 * device ignores unknown ones.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioDevice* AudioSource::Device() const { return &GetWorld().Service<AudioDevice>(); }

void AudioSource::Prune() {
  AudioDevice* device = Device();
  // One-shots start without delay, so one that is not playing has finished; main_ may still be
  // waiting and is kept then.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !device->IsPlaying(s.voice); });
  if (main_ && !device->IsPlaying(main_) && !device->IsWaiting(main_)) main_ = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (!main_ && oneShots_.empty()) return;
  AudioDevice* device = Device();
  device->SetVolume(main_, volume);
  for (const OneShot& s : oneShots_) device->SetVolume(s.voice, volume * s.scale);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  if (!IsActiveAndEnabled()) return;
  AudioDevice* device = Device();
  device->Stop(main_);
  main_ = device->Play(clip_, volume_, loop_, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!IsActiveAndEnabled()) return;
  Prune();
  // The scale is stored so SetVolume can work the volume out again: source 0.5 and scale 0.8 give
  // 0.4, then 0.8 once the source goes to 1.
  if (VoiceId voice = Device()->Play(std::move(clip), volume_ * volumeScale, false))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  if (!main_ && oneShots_.empty()) return;  // nothing to stop: leave the device alone
  AudioDevice* device = Device();
  device->Stop(main_);
  for (const OneShot& s : oneShots_) device->Stop(s.voice);
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (!main_ && oneShots_.empty()) return false;
  const AudioDevice* device = Device();
  if (device->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return device->IsPlaying(s.voice); });
}

}  // namespace engine
