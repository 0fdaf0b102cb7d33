#pragma once
// A picture to draw: a shared bitmap, the region of it, and its pivot.
#include <memory>

#include "engine/bitmap.h"
#include "engine/math.h"

namespace engine {

struct Sprite {
  std::shared_ptr<const Bitmap> bitmap;
  Rect region{};               // pixels, y down from the top-left; empty means the whole bitmap
  Vec2 pivot{0.5f, 0.5f};      // fraction of the region, from its lower-left
  float pixelsPerUnit = 1;     // for world renderers: pixels per world unit

  [[nodiscard]] explicit operator bool() const { return bitmap && !bitmap->Empty(); }
  // Region width and height in pixels.
  [[nodiscard]] Vec2 PixelSize() const;
  // The region as texture coordinates (0..1, y down).
  [[nodiscard]] Rect Uv() const;

  // A sprite of the whole of a bitmap the sprite shares.
  [[nodiscard]] static Sprite Of(std::shared_ptr<const Bitmap> bitmap);
  // A sprite of a bitmap that lives elsewhere for the rest of the run (art
  // libraries, atlases); every call for one bitmap shares one owner.
  [[nodiscard]] static Sprite OfLasting(const Bitmap& bitmap);
};

}  // namespace engine
