#include "engine/sound_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/sound_synth.h"

namespace engine {

struct SoundBatch::Slots {
  enum State : int { kWaiting, kMaking, kDone };
  struct Slot {
    std::shared_ptr<AudioClip> clip;
    std::atomic<int> state{kWaiting};
  };
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<size_t> order;  // the worker's order: tunes first
  std::vector<Slot*> wanted;  // asked for before they were made: the worker's next (under mutex)
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<bool> stop{false};

  // Makes the slot's clip unless someone else took it; true when this call made it.
  bool Make(Slot& slot) {
    int waiting = kWaiting;
    if (!slot.state.compare_exchange_strong(waiting, kMaking)) return false;
    auto made = SynthesiseSound(slot.clip->name);
    slot.clip->samples = std::move(made->samples);
    {
      std::lock_guard lock(mutex);
      slot.state = kDone;
    }
    done.notify_all();
    return true;
  }
  void Await(Slot& slot) {
    if (slot.state == kDone || Make(slot)) return;
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return slot.state == kDone; });
  }
  bool Ready(Slot& slot) {
    if (slot.state == kDone) return true;
    std::lock_guard lock(mutex);
    if (slot.state == kWaiting && std::find(wanted.begin(), wanted.end(), &slot) == wanted.end()) wanted.push_back(&slot);
    return false;
  }
  Slot* NextWanted() {
    std::lock_guard lock(mutex);
    if (wanted.empty()) return nullptr;
    Slot* slot = wanted.front();
    wanted.erase(wanted.begin());
    return slot;
  }
  void Work() {
    for (size_t next = 0; next < order.size() && !stop;) {
      if (Slot* slot = NextWanted()) Make(*slot);
      else Make(*slots[order[next++]]);
    }
  }
};

SoundBatch::SoundBatch() : slots_(std::make_shared<Slots>()) {
  const std::weak_ptr<Slots> weak = slots_;
  for (std::string_view name : SynthSoundNames()) {
    auto slot = std::make_unique<Slots::Slot>();
    slot->clip = std::make_shared<AudioClip>();
    slot->clip->name = std::string(name);
    // A clip that outlives its batch (the game is ending) stays as it is: whole, or silent.
    slot->clip->awaitMade = [weak, raw = slot.get()] {
      if (auto slots = weak.lock()) slots->Await(*raw);
    };
    slot->clip->ready = [weak, raw = slot.get()] {
      auto slots = weak.lock();
      return !slots || slots->Ready(*raw);
    };
    slots_->order.push_back(slots_->slots.size());
    slots_->slots.push_back(std::move(slot));
  }
  // The tunes are the longest to make and the home plays one at once.
  std::stable_partition(slots_->order.begin(), slots_->order.end(),
                        [this](size_t i) { return IsSynthTune(slots_->slots[i]->clip->name); });
  worker_ = std::thread([slots = slots_] { slots->Work(); });
}

SoundBatch::~SoundBatch() {
  slots_->stop = true;
  if (worker_.joinable()) worker_.join();
}

std::vector<std::shared_ptr<const AudioClip>> SoundBatch::Clips() const {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& slot : slots_->slots) clips.push_back(slot->clip);
  return clips;
}

bool SoundBatch::AllMade() const {
  return std::all_of(slots_->slots.begin(), slots_->slots.end(),
                     [](const auto& slot) { return slot->state == Slots::kDone; });
}

}  // namespace engine
