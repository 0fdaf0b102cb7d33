#include "engine/sound_batch.h"

#include <algorithm>
#include <string>

#include "engine/sound_synth.h"

namespace engine {

SoundBatch::SoundBatch() {
  for (std::string_view name : SynthSoundNames()) {
    auto slot = std::make_unique<Slot>();
    slot->clip = std::make_shared<AudioClip>();
    slot->clip->name = std::string(name);
    order_.push_back(slots_.size());
    slots_.push_back(std::move(slot));
  }
  // The tunes are the longest to make and the home plays one at once.
  std::stable_partition(order_.begin(), order_.end(),
                        [this](size_t i) { return IsSynthTune(slots_[i]->clip->name); });
  worker_ = std::thread([this] { Work(); });
}

SoundBatch::~SoundBatch() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

std::vector<std::shared_ptr<const AudioClip>> SoundBatch::Clips() const {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& slot : slots_) clips.push_back(slot->clip);
  return clips;
}

bool SoundBatch::Make(Slot& slot) {
  int waiting = kWaiting;
  if (!slot.state.compare_exchange_strong(waiting, kMaking)) return false;
  auto made = SynthesiseSound(slot.clip->name);
  slot.clip->samples = std::move(made->samples);
  {
    std::lock_guard lock(mutex_);
    slot.state = kDone;
  }
  done_.notify_all();
  return true;
}

void SoundBatch::Work() {
  for (size_t i : order_) {
    if (stop_) return;
    Make(*slots_[i]);
  }
}

void SoundBatch::Made(const AudioClip* clip) {
  for (const auto& slot : slots_) {
    if (slot->clip.get() != clip) continue;
    if (slot->state == kDone || Make(*slot)) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return slot->state == kDone; });
    return;
  }
}

bool SoundBatch::AllMade() const {
  return std::all_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->state == kDone; });
}

}  // namespace engine
