#pragma once
// The sound service: plays every effect of the game on one of four sources
// and hands out the music source. Lives in the start-up scene and survives
// every scene load; callers reach it through AudioController::Instance.
//
// Effects play only while GameMode.SFX is on; the music is started and
// stopped by its callers, who test GameMode.Music themselves.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sound_batch.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "state/audio_names.h"

namespace state {

class AudioController final : public engine::ComponentOf<AudioController> {
 public:
  // The service; false until one has been created.
  static engine::Handle<AudioController> Instance;

  engine::Handle<engine::AudioSource> audioSource;        // general effects
  engine::Handle<engine::AudioSource> audioSourceOnLoop;  // the music
  engine::Handle<engine::AudioSource> ComboaudioSource;
  engine::Handle<engine::AudioSource> ButtonaudioSource;
  engine::Handle<engine::AudioSource> CoinaudioSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClipList;  // searched by name
  std::vector<AudioNames> PickUpSounds{AudioNames::pickup_item1, AudioNames::pickup_item2, AudioNames::pickup_item3};

  // Each plays the sound once over what its source plays, while sounds are
  // on; the button, coin and combo forms log a warning when nothing plays.
  void PlaySound(AudioNames soundName);
  void PlayButtonSound(AudioNames soundName);
  void PlayCoinSound(AudioNames soundName);
  void PlayComboSound(AudioNames soundName);
  // One of PickUpSounds, drawn uniformly, as a button sound.
  void PlayRandomPickUpSound();

  // The music source, its clip replaced by the sound's when it has one
  // (NULL_ keeps the clip). The caller plays or stops it. Null without a source.
  [[nodiscard]] engine::AudioSource* GetAudioSourceOnLoop(AudioNames soundName);
  // The first clip of audioClipList with that name, or null (a stand-in
  // may still be being made: the sound device awaits it when it sounds).
  [[nodiscard]] std::shared_ptr<const engine::AudioClip> GetClipByName(std::string_view name) const;
  // Takes the clips of `batch` as audioClipList.
  void UseStandInSounds(std::shared_ptr<engine::SoundBatch> batch);

  static void RegisterOperations(engine::OperationTableOf<AudioController>& ops);

 private:
  void OnCreate() override;
  // False when it could not play (no source or no clip); true when it played
  // or the sounds are switched off.
  bool PlayOn(engine::AudioSource* source, float volume, AudioNames soundName);
  void PlayOrWarn(engine::AudioSource* source, float volume, AudioNames soundName);

  std::shared_ptr<engine::SoundBatch> standIns_;
};

// Creates the sound service object "AudioController" under `parent` (a root
// when null) with its five sources and a stand-in clip for every sound
// name, made on a worker thread.
AudioController& CreateAudioController(engine::World& world, engine::Object* parent = nullptr);

}  // namespace state
