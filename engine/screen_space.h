#pragma once
// Screen, canvas and world coordinates of one world. Screen points are
// pixels from the window's lower-left corner (y up), as touches report them.
// The canvas is 1080 x 1920 units centred on the world origin, and world
// units are canvas units, so the camera sees exactly the canvas.
#include "engine/math.h"
#include "engine/viewport.h"

namespace engine {

class Object;

class ScreenSpace {
 public:
  // Set by the app when the window changes size, by tests at will.
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  [[nodiscard]] const Viewport& GetViewport() const { return viewport_; }
  [[nodiscard]] int Width() const { return viewport_.deviceWidth; }
  [[nodiscard]] int Height() const { return viewport_.deviceHeight; }

  [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const {
    return viewport_.DeviceToCanvas({screen.x, float(viewport_.deviceHeight) - screen.y});
  }
  [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const {
    const Vec2 d = viewport_.CanvasToDevice(world);
    return {d.x, float(viewport_.deviceHeight) - d.y};
  }
  // The canvas point under a screen point (the same as the world point).
  [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const { return ScreenToWorld(screen); }
  // A screen point in the local space of `object` (e.g. a dragged item's parent).
  [[nodiscard]] Vec2 ScreenToLocal(const Object& object, Vec2 screen) const;

 private:
  Viewport viewport_;
};

}  // namespace engine
