#pragma once
// Handles to objects and components that turn false when their target dies.
//
// Every trackable thing owns a slot in one process-wide table; a slot's
// generation goes up when its owner is freed, so a stale handle compares
// unequal and reads as null. Keep a Handle for anything held past the
// current call; a raw pointer is fine inside one call.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace tracking {
// The generation of each slot; grows, never shrinks. Loop thread only.
[[nodiscard]] std::vector<uint32_t>& Generations();
}  // namespace tracking

// Base of everything a Handle can point at. A copy gets a slot of its own.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&);
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked();
  [[nodiscard]] uint32_t TrackSlot() const { return slot_; }
  [[nodiscard]] uint32_t TrackGeneration() const { return generation_; }
 private:
  uint32_t slot_;
  uint32_t generation_;
};

// While an instantiate copies a hierarchy, handles copied into the new
// components that point into the original hierarchy are redirected to the
// matching copies (so a copied panel's fields name its own children).
// Only handles copied while a Scope is open are redirected, so open it
// around the components' copy constructors and nothing else.
class CloneRemap {
 public:
  CloneRemap() = default;
  CloneRemap(const CloneRemap&) = delete;
  CloneRemap& operator=(const CloneRemap&) = delete;
  class Scope {
   public:
    explicit Scope(CloneRemap& remap);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
   private:
    CloneRemap* previous_;
  };
  [[nodiscard]] static CloneRemap* Active();
  void Map(const Tracked& original, Tracked& copy) { map_[original.TrackSlot()] = &copy; }
  void Defer(void* handle, void (*fix)(void*, const CloneRemap&)) { fixups_.push_back({handle, fix}); }
  // Rewrites every deferred handle; call once all copies exist.
  void Apply();
  [[nodiscard]] Tracked* Find(uint32_t slot) const {
    auto it = map_.find(slot);
    return it == map_.end() ? nullptr : it->second;
  }
 private:
  struct Fixup {
    void* handle;
    void (*fix)(void*, const CloneRemap&);
  };
  std::unordered_map<uint32_t, Tracked*> map_;
  std::vector<Fixup> fixups_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
  // Points at `target` (may be null); the handle follows it until it dies.
  Handle(T* target)  // NOLINT: `Handle<Shelf> h = this;` is the common form
      : ptr_(target),
        slot_(target ? static_cast<const Tracked*>(target)->TrackSlot() : 0),
        generation_(target ? static_cast<const Tracked*>(target)->TrackGeneration() : 0) {}
  template <class U>
    requires std::derived_from<U, T>
  Handle(const Handle<U>& other)  // NOLINT: a handle to a derived type converts
      : Handle(other.get()) {}
  Handle(const Handle& other) : ptr_(other.ptr_), slot_(other.slot_), generation_(other.generation_) {
    // Only a live handle can name part of the original; a stale one stays dead.
    if (CloneRemap* remap = CloneRemap::Active(); remap && get()) remap->Defer(this, &Fix);
  }
  Handle(Handle&&) noexcept = default;
  Handle& operator=(const Handle&) = default;
  Handle& operator=(Handle&&) noexcept = default;

  // The target, or null once it has been freed.
  [[nodiscard]] T* get() const {
    if (!ptr_) return nullptr;
    const auto& gens = tracking::Generations();
    return gens[slot_] == generation_ ? ptr_ : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Handle(); }

  // Same target (two null handles are equal; a dead target equals null).
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  static void Fix(void* self, const CloneRemap& remap) {
    auto* h = static_cast<Handle*>(self);
    if (Tracked* copy = remap.Find(h->slot_)) *h = Handle(static_cast<T*>(copy));
  }
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
