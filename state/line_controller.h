#pragma once
// An animated line: two points, the second following a target, with a
// flip-book texture advanced 30 times a second (the magic wand's lightning).
//
// Hooks: OnCreate takes the line renderer of its object and sets its widths to 10.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace state {

class LineController final : public engine::ComponentOf<LineController> {
 public:
  engine::Handle<engine::LineRenderer> LineRenderer;
  std::vector<engine::Sprite> textures;
  int AnimationStop = 0;
  float fps = 30;
  float fpsCounter = 0;
  engine::Handle<engine::Object> Target;

  // Point 0 at `startPos` (world); point 1 follows `endPos` from now on.
  void AssignTarget(engine::Vec3 startPos, engine::Object& endPos);

 private:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace state
