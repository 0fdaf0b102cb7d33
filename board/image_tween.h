#pragma once
// A colour tween of one image, keyed to and dying with its object.
#include "engine/image.h"
#include "engine/object_tweens.h"

namespace board {

inline engine::TweenPtr ColorTo(engine::Image& image, engine::Color color, float duration) {
  engine::Handle<engine::Image> h = &image;
  return engine::To<engine::Color>(
      image.GetObject(), [h] { return h ? h->color : engine::Color{}; },
      [h](engine::Color c) {
        if (h) h->color = c;
      },
      color, duration);
}

}  // namespace board
