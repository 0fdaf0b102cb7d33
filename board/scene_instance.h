#pragma once
// The one component of a kind that the running level scene reaches by type
// (the first shelf, the combo meter, the board builder). Kept by handle, so
// it reads null once its object dies or its scene is unloaded; the next one
// created takes its place.
#include "engine/handle.h"
#include "engine/object.h"

namespace board {

template <class T>
class SceneInstance {
 public:
  // The instance while its scene is loaded, else null. Valid for this call; do not store.
  [[nodiscard]] T* get() const {
    T* t = handle_.get();
    return t && t->GetObject().IsSceneLoaded() ? t : nullptr;
  }
  // Takes `created` unless a live instance is held (call from OnCreate).
  void Offer(T& created) {
    if (!get()) handle_ = &created;
  }

 private:
  engine::Handle<T> handle_;
};

}  // namespace board
