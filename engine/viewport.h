#pragma once
// Maps the reference canvas (units, origin at its centre, y up) onto a
// device of any size: uniform scale, centred, letterboxed.
#include "engine/math.h"

namespace engine {

struct Viewport {
  Vec2 reference{1080, 1920};  // canvas units
  int deviceWidth = 1080;      // pixels
  int deviceHeight = 1920;

  // Pixels per canvas unit.
  [[nodiscard]] float Scale() const;
  // The canvas area on the device, in pixels, y down from the top-left.
  [[nodiscard]] Rect DeviceArea() const;
  // Canvas point (y up, centre origin) to device pixels (y down).
  [[nodiscard]] Vec2 CanvasToDevice(Vec2 canvas) const;
  // Device pixels (y down) to a canvas point; points in the bars map outside the canvas.
  [[nodiscard]] Vec2 DeviceToCanvas(Vec2 device) const;
  // The whole canvas as a rectangle in canvas units (lower-left corner and size).
  [[nodiscard]] Rect CanvasRect() const { return {-reference.x / 2, -reference.y / 2, reference.x, reference.y}; }
};

}  // namespace engine
