#pragma once
// A rounded rectangle (or a circle) drawn from its size, with an outline
// that can be switched on and off: panels, badges, buttons.
#include "engine/graphic.h"

namespace engine {

class ShapeImage : public ComponentOf<ShapeImage, Graphic> {
 public:
  float cornerRadius = 24;   // canvas units; clamped to half the short side
  bool circle = false;       // a circle (or pill) whatever the radius
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 6;

  void SetOutline(bool on) { outline = on; }
  [[nodiscard]] bool HasOutline() const { return outline; }

  void Draw(Painter& painter, const DrawContext& context) override;
  [[nodiscard]] bool Hits(Vec2 local) const override;

 private:
  [[nodiscard]] float Radius(const Rect& r) const;
};

}  // namespace engine
