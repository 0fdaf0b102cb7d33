#pragma once
// What the tweens of visual components read and write. Image, text and
// rectangle components implement these so that colour, fade, fill, size and
// anchored-move tweens (object_tweens.h) and clip colour tracks reach them.
#include "engine/math.h"

namespace engine {

class Colorable {
 public:
  virtual ~Colorable() = default;
  [[nodiscard]] virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

class Fillable {
 public:
  virtual ~Fillable() = default;
  // 0 to 1: how much of the picture is drawn.
  [[nodiscard]] virtual float GetFillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

class Sizable {
 public:
  virtual ~Sizable() = default;
  [[nodiscard]] virtual Vec2 GetSize() const = 0;
  virtual void SetSize(Vec2 size) = 0;
};

class Anchorable {
 public:
  virtual ~Anchorable() = default;
  // Position relative to the anchors, in canvas units.
  [[nodiscard]] virtual Vec2 GetAnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 position) = 0;
};

}  // namespace engine
