#pragma once
// A headless world with the presentation services and one root canvas; the
// screen is 1080 x 1920 pixels, so a canvas point (x, y) is the screen
// point (x + 540, y + 960).
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/harness.h"
#include "engine/input.h"
#include "engine/painter.h"
#include "engine/presentation.h"
#include "engine/rect_transform.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/shape_image.h"

namespace engine::testing {

class UiFixture {
 public:
  UiFixture() {
    InstallPresentation(world());
    canvasObject = &world().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  World& world() { return harness.GetWorld(); }

  // A box with a shape image under `parent` (the canvas when null).
  Object& Box(const std::string& name, Rect canvasRect, Object* parent = nullptr) {
    Object& o = world().CreateObject(name, parent ? parent : canvasObject);
    RectOf(o).Place({0.5f, 0.5f}, {canvasRect.width, canvasRect.height});
    o.GetTransform().SetPosition({canvasRect.x + canvasRect.width / 2, canvasRect.y + canvasRect.height / 2, 0});
    o.AddComponent<ShapeImage>().cornerRadius = 0;
    return o;
  }

  static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x + 540, canvasPoint.y + 960}; }
  void Pointer(PointerEvent::Kind kind, Vec2 canvasPoint, int finger = 0) {
    InjectAtWorld(world(), kind, canvasPoint, finger);
  }
  // Press and release at one point, a frame apart.
  void Tap(Vec2 canvasPoint) {
    Pointer(PointerEvent::Kind::Down, canvasPoint);
    harness.StepFrames(1);
    Pointer(PointerEvent::Kind::Up, canvasPoint);
    harness.StepFrames(1);
  }

  // Press at `from`, move to `to` in the next frame and end there (released or cancelled).
  void Swipe(Vec2 from, Vec2 to, PointerEvent::Kind end = PointerEvent::Kind::Up) {
    Pointer(PointerEvent::Kind::Down, from);
    harness.StepFrames(1);
    Pointer(PointerEvent::Kind::Move, to);
    Pointer(end, to);
    harness.StepFrames(1);
  }

  Harness harness;
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// A headless device of `width` x `height` pixels that draws `world`'s frames.
struct HeadlessScreen {
  HeadlessScreen(World& w, int width, int height)
      : world(w), device(RenderDevice::Create({.width = width, .height = height, .headless = true}).device) {
    Viewport view;
    view.deviceWidth = width;
    view.deviceHeight = height;
    world.Service<ScreenSpace>().SetViewport(view);
    painter = std::make_unique<Painter>(*device, view);
    world.Service<RenderSystem>().Attach(painter.get());
  }
  ~HeadlessScreen() { world.Service<RenderSystem>().Attach(nullptr); }
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  World& world;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Painter> painter;
};

// A readable test name from a case's `name` field.
template <class P>
std::string CaseName(const ::testing::TestParamInfo<P>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

}  // namespace engine::testing
