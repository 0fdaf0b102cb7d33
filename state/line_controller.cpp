/*
 * Keeps the second point of a line on its target and cycles the line's texture at a fixed rate;
 * the point moves only after AssignTarget has made room for two.
 */
#include "state/line_controller.h"

#include "engine/world.h"

namespace state {

void LineController::OnCreate() {
  LineRenderer = GetObject().GetComponent<engine::LineRenderer>();
  if (auto* line = LineRenderer.get()) {
    line->startWidth = 10;
    line->endWidth = 10;
  }
}

void LineController::AssignTarget(engine::Vec3 startPos, engine::Object& endPos) {
  if (auto* line = LineRenderer.get()) {
    line->SetPositionCount(2);
    line->SetPosition(0, startPos);
  }
  Target = &endPos;
}

void LineController::OnFrame() {
  engine::LineRenderer* line = LineRenderer.get();
  if (!line) return;
  if (engine::Object* target = Target.get(); target && line->PositionCount() >= 2) {
    line->SetPosition(1, target->GetTransform().Position());
  }
  fpsCounter += GetWorld().GetTime().DeltaTime();
  // At fps 30 a step comes once 1/30 s has gathered. A longer frame still makes one step, as the
  // counter restarts at zero.
  if (fpsCounter >= 1 / fps) {
    ++AnimationStop;
    // With no textures the index also returns to 0.
    if (AnimationStop >= int(textures.size())) AnimationStop = 0;
    if (!textures.empty()) {
      if (!line->material) line->material = engine::Material::Create(engine::Shading::Normal, "Line");
      line->material->SetTexture("_MainTex", textures[size_t(AnimationStop)]);
    }
    fpsCounter = 0;
  }
}

}  // namespace state
