/*
 * Turns a sound name into a clip and plays it as a one-shot on the source chosen by the kind of
 * effect. The public play methods all go through PlayOn, which looks the clip up by name, checks
 * the player's setting and sets the volume; PlayOrWarn adds a log entry on failure. The music
 * source is only handed out, so its callers start and stop it. CreateAudioController builds the
 * object, its sources and its clips together.
 */
#include "state/audio_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "state/game_mode.h"

namespace state {

engine::Handle<AudioController> AudioController::Instance;

namespace {
constexpr float kEffectVolume = 0.9f;
constexpr float kCoinVolume = 1.15f;
constexpr float kComboVolume = 1.2f;

bool SoundsOn() {
  // Without a player state (a bare test scene) the setting's default holds.
  GameMode* mode = GameMode::Instance.get();
  return mode ? mode->SFX : true;
}
}  // namespace

void AudioController::OnCreate() {
  GetWorld().SurviveSceneLoads(GetObject());
  if (!Instance) Instance = Self();
  PlaySound(AudioNames::NULL_);
}

std::shared_ptr<const engine::AudioClip> AudioController::GetClipByName(std::string_view name) const {
  for (const auto& clip : audioClipList)
    if (clip && clip->name == name) return clip;
  return nullptr;
}

// Keeps the batch as well as its clips, so the batch lives as long as this service or until it is
// replaced. A null batch empties the list, after which each sound lookup fails.
void AudioController::UseStandInSounds(std::shared_ptr<engine::SoundBatch> batch) {
  standIns_ = std::move(batch);
  audioClipList = standIns_ ? standIns_->Clips() : std::vector<std::shared_ptr<const engine::AudioClip>>{};
}

// The clip is looked up before the setting is tested, so a missing clip is reported as a failure
// even while sounds are off.
bool AudioController::PlayOn(engine::AudioSource* source, float volume, AudioNames soundName) {
  if (soundName == AudioNames::NULL_ || !source) return false;
  auto clip = GetClipByName(NameOf(soundName));
  if (!clip) return false;
  // Sounds switched off: nothing to play, and nothing wrong.
  if (!SoundsOn()) return true;
  source->SetVolume(volume);
  source->PlayOneShot(std::move(clip));
  return true;
}

void AudioController::PlayOrWarn(engine::AudioSource* source, float volume, AudioNames soundName) {
  // NULL_ counts as a failure too, so asking one of these forms for no sound logs a warning;
  // PlaySound stays silent.
  if (!PlayOn(source, volume, soundName))
    engine::Log::Warning("ERROR: there is a problem with playing '" + std::string(NameOf(soundName)) + "' .");
}

void AudioController::PlaySound(AudioNames soundName) { PlayOn(audioSource.get(), kEffectVolume, soundName); }
void AudioController::PlayButtonSound(AudioNames soundName) {
  PlayOrWarn(ButtonaudioSource.get(), kEffectVolume, soundName);
}
void AudioController::PlayCoinSound(AudioNames soundName) { PlayOrWarn(CoinaudioSource.get(), kCoinVolume, soundName); }
void AudioController::PlayComboSound(AudioNames soundName) {
  PlayOrWarn(ComboaudioSource.get(), kComboVolume, soundName);
}

void AudioController::PlayRandomPickUpSound() {
  if (PickUpSounds.empty()) return;
  // The upper bound has to be exclusive: with three sounds the index must stay within 0 to 2.
  PlayButtonSound(PickUpSounds[size_t(engine::Random::Range(0, int(PickUpSounds.size())))]);
}

engine::AudioSource* AudioController::GetAudioSourceOnLoop(AudioNames soundName) {
  engine::AudioSource* music = audioSourceOnLoop.get();
  if (!music) return nullptr;
  // A name without a clip leaves the current clip in place, and the source is still returned.
  if (soundName != AudioNames::NULL_)
    if (auto clip = GetClipByName(NameOf(soundName))) music->SetClip(std::move(clip));
  return music;
}

void AudioController::RegisterOperations(engine::OperationTableOf<AudioController>& ops) {
  ops.Add("PlayRandomPickUpSound", &AudioController::PlayRandomPickUpSound);
}

AudioController& CreateAudioController(engine::World& world, engine::Object* parent) {
  engine::Object& o = world.CreateObject("AudioController", parent);
  auto source = [&o](bool loop) {
    auto& s = o.AddComponent<engine::AudioSource>();
    // Only the music source loops. Separate sources also keep the volume set for one kind of
    // effect from changing another's.
    s.SetLoop(loop);
    return engine::Handle<engine::AudioSource>(&s);
  };
  // The sources exist before the service's OnCreate plays through them.
  auto general = source(false), music = source(true), combo = source(false), button = source(false),
       coin = source(false);
  auto& audio = o.AddComponent<AudioController>();
  audio.audioSource = general;
  audio.audioSourceOnLoop = music;
  audio.ComboaudioSource = combo;
  audio.ButtonaudioSource = button;
  audio.CoinaudioSource = coin;
  audio.UseStandInSounds(std::make_shared<engine::SoundBatch>());
  return audio;
}

}  // namespace state
