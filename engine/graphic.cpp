/*
 * Quantises colours to bytes and supplies the default touch rectangle.
 */
#include "engine/graphic.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

Color32 ToColor32(Color c, float alpha) {
  // Clamping keeps the cast in range; adding 0.5 rounds, so 0.5 gives 128.
  auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a * alpha)};
}

Rect Graphic::HitRect() const {
  const auto* rect = GetObject().GetComponent<RectTransform>();
  return rect ? rect->LocalRect() : Rect{};
}

}  // namespace engine
