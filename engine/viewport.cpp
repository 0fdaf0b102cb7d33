/*
 * Scales and centres the canvas on the device, flipping y in both point conversions.
 */
#include "engine/viewport.h"

#include <algorithm>

namespace engine {

float Viewport::Scale() const {
  if (reference.x <= 0 || reference.y <= 0) return 1;
  // The smaller ratio makes the whole canvas fit: 1080 by 1920 on 1080 by 2400 gives 1, leaving
  // bars of 240.
  return std::min(deviceWidth / reference.x, deviceHeight / reference.y);
}

Rect Viewport::DeviceArea() const {
  const float s = Scale();
  const float w = reference.x * s, h = reference.y * s;
  return {(deviceWidth - w) / 2, (deviceHeight - h) / 2, w, h};
}

Vec2 Viewport::CanvasToDevice(Vec2 canvas) const {
  const float s = Scale();
  return {deviceWidth / 2.0f + canvas.x * s, deviceHeight / 2.0f - canvas.y * s};
}

Vec2 Viewport::DeviceToCanvas(Vec2 device) const {
  const float s = Scale();
  return {(device.x - deviceWidth / 2.0f) / s, (deviceHeight / 2.0f - device.y) / s};
}

}  // namespace engine
