/*
 * Plays clips as numbered voices through SDL_mixer, or keeps the same books in silence when no
 * device opened. Play makes a voice, Start marks it begun once due, and Sound gives it a mixer
 * channel; Update, run in the Late phase on unscaled time, moves voices along and ends them. Ends
 * are worked out from clip length, not asked of the mixer, so voices also finish without one.
 * Voices and their play order are two containers that must change together.
 */
#include "engine/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/bug.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {
// On reaching this length the history drops its older half, 128 entries, before adding another.
constexpr size_t kHistory = 256;
constexpr int kChannels = 32;
// Read when a device is constructed without a backend, so a change does not affect devices already
// made.
AudioBackend g_preferred = AudioBackend::Mixer;
}  // namespace

void AudioDevice::SetPreferredBackend(AudioBackend backend) { g_preferred = backend; }
AudioBackend AudioDevice::PreferredBackend() { return g_preferred; }

// A clip converted to the device's format, kept with the clip it came from
// so its address cannot be reused while the chunk lives.
struct AudioDevice::Chunk {
  std::shared_ptr<const AudioClip> clip;
  // The mixer chunk points into this buffer, so it must not be resized or moved once loaded.
  std::vector<uint8_t> pcm;
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);  // quick-loaded: frees the header only
  }
};

AudioDevice::AudioDevice(World& world) : AudioDevice(world, g_preferred) {}

AudioDevice::AudioDevice(World& world, AudioBackend backend) : world_(&world) {
  if (backend == AudioBackend::Mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no audio device (") + SDL_GetError() + "): the game plays silently");
    } else if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Warning(std::string("audio device did not open (") + Mix_GetError() + "): the game plays silently");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      // Set only after both steps succeeded; the destructor relies on it to decide whether there
      // is anything to close.
      backend_ = AudioBackend::Mixer;
      Mix_AllocateChannels(kChannels);
    }
  }
  now_ = world.GetTime().UnscaledNow();
  systemId_ = world.AddSystem(FramePhase::Late, [this](World& w) { Update(w.GetTime().UnscaledNow()); });
}

AudioDevice::~AudioDevice() {
  // Removed first, since the system's callback holds this pointer. Voices are then released while
  // their chunks still exist, and the chunks are freed before the mixer closes. The world must
  // outlive the device.
  world_->RemoveSystem(systemId_);
  for (auto& [id, voice] : voices_) Release(voice);
  chunks_.clear();
  if (backend_ == AudioBackend::Mixer) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!ENGINE_CHECK(clip != nullptr, "AddClip needs a clip; make it with SynthesiseSound or load it first")) return;
  if (FindClip(clip->name)) {
    Log::Warning("a clip named '" + clip->name + "' is already added; the first one is kept");
    return;
  }
  clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioDevice::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

AudioDevice::Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& shared) {
  const AudioClip& clip = *shared;
  // Keyed by the clip's address, so voices of one clip share a chunk. Failures return null and are
  // not stored, so the next call tries again.
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.get();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format, Uint8(channels), rate) < 0) return nullptr;
  auto chunk = std::make_unique<Chunk>();
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  // SDL converts in place and needs room for the largest stage. Going from mono to stereo alone,
  // 1000 samples take 2000 bytes and grow to 4000.
  chunk->pcm.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(chunk->pcm.data(), clip.samples.data(), bytes);
  cvt.buf = chunk->pcm.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // Drops the spare room, which would otherwise be played after the sound.
  chunk->pcm.resize(cvt.needed ? size_t(cvt.len_cvt) : bytes);
  chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), Uint32(chunk->pcm.size()));
  if (!chunk->chunk) return nullptr;
  chunk->clip = shared;  // added or not: the key must not outlive its clip
  Chunk* raw = chunk.get();
  chunks_[&clip] = std::move(chunk);
  return raw;
}

VoiceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float delay) {
  if (!clip) return 0;
  // A clip still being made is awaited when it starts sounding, not now, and
  // not at all when it can say whether it is whole.
  if (!clip->ready || clip->ready()) {
    if (delay <= 0 && clip->awaitMade) clip->awaitMade();
    // With a delay, samples of a clip that has awaitMade are not read yet, as they may still be
    // written. If it turns out empty, Update ends the voice once it is due.
    if ((delay <= 0 || !clip->awaitMade) && clip->samples.empty()) return 0;
  }
  const VoiceId id = nextId_++;
  Voice& voice = voices_[id];
  voice.clip = std::move(clip);
  voice.volume = volume;
  voice.loop = loop;
  voice.startAt = world_->GetTime().UnscaledNow() + std::max(0.0f, delay);
  order_.push_back(id);
  // Starts at once instead of waiting for the next Update.
  if (delay <= 0) Start(id, voice);
  return id;
}

void AudioDevice::Start(VoiceId, Voice& voice) {
  // A clip without ready counts as made here, and the next line then blocks until it is whole.
  voice.made = !voice.clip->ready || voice.clip->ready();
  if (voice.made && voice.clip->awaitMade) voice.clip->awaitMade();
  voice.started = true;
  if (history_.size() >= kHistory) history_.erase(history_.begin(), history_.begin() + kHistory / 2);
  history_.push_back({voice.clip->name, voice.volume, voice.loop, voice.startAt});
  // A clip made on another thread is heard once it is whole (see Update).
  if (voice.made) Sound(voice, voice.startAt);
}

void AudioDevice::Sound(Voice& voice, double from) {
  // Set before the early returns, so a voice with no mixer or chunk still ends on time.
  voice.heardFrom = from;
  if (backend_ != AudioBackend::Mixer) return;
  Chunk* chunk = ChunkFor(voice.clip);
  if (!chunk) return;
  // -1 takes any free channel; the last argument counts repeats, -1 meaning endless.
  voice.channel = Mix_PlayChannel(-1, chunk->chunk, voice.loop ? -1 : 0);
  // Every channel busy: the voice still counts, it is only not heard.
  if (voice.channel >= 0) Mix_Volume(voice.channel, int(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioDevice::Release(Voice& voice) {
  if (backend_ == AudioBackend::Mixer && voice.channel >= 0) {
    // The mixer may have given the channel to another voice after this one ended.
    auto it = chunks_.find(voice.clip.get());
    if (it != chunks_.end() && Mix_GetChunk(voice.channel) == it->second->chunk) Mix_HaltChannel(voice.channel);
  }
  voice.channel = -1;
}

void AudioDevice::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // Stored even without a channel, so a waiting voice gets this volume when Sound runs.
  it->second.volume = volume;
  if (backend_ == AudioBackend::Mixer && it->second.channel >= 0)
    Mix_Volume(it->second.channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool AudioDevice::IsPlaying(VoiceId id) const {
  auto it = voices_.find(id);
  // Also true while a started voice still waits for its clip to be made or found no free channel.
  return it != voices_.end() && it->second.started;
}

bool AudioDevice::IsWaiting(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && !it->second.started;
}

void AudioDevice::Update(double now) {
  now_ = now;
  // Works on a copy because Stop removes ids from order_ during the loop.
  for (VoiceId id : std::vector<VoiceId>(order_)) {
    Voice& voice = voices_[id];
    if (!voice.started && now >= voice.startAt) Start(id, voice);
    if (voice.started && !voice.made && voice.clip->ready()) {
      voice.made = true;
      if (voice.clip->awaitMade) voice.clip->awaitMade();  // whole: returns at once
      if (voice.clip->samples.empty()) {
        Stop(id);
        // Stop has destroyed the voice, so the reference must not be used again.
        continue;
      }
      // Counts from now, not startAt, so a late clip gets its full length: due at 10, whole at
      // 10.5 and 2 seconds long, it ends at 12.5.
      Sound(voice, now);
    }
    if (voice.started && voice.made && !voice.loop && now >= voice.heardFrom + double(voice.clip->Length())) Stop(id);
  }
}

std::vector<std::string> AudioDevice::Sounding() const {
  std::vector<std::string> names;
  // Names come in the order of the Play calls, repeated when a clip has several started voices.
  for (VoiceId id : order_) {
    const Voice& voice = voices_.at(id);
    if (voice.started) names.push_back(voice.clip->name);
  }
  return names;
}

}  // namespace engine
