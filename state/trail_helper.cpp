#include "state/trail_helper.h"

#include "engine/object.h"

namespace state {

namespace {
constexpr float kFadeMargin = 1.02f;
}  // namespace

void TrailHelper::OnCreate() { trail = GetObject().GetComponent<engine::TrailRenderer>(); }

void TrailHelper::OnHide() {
  // An activation still pending from an earlier show would resume emission
  // before the old points have gone, drawing the streak this avoids.
  CancelInvoke("Activate");
  if (engine::TrailRenderer* t = trail.get()) {
    t->Clear();
    t->emitting = false;
  }
}

void TrailHelper::OnShow() {
  if (engine::TrailRenderer* t = trail.get()) Invoke("Activate", kFadeMargin * t->time);
}

void TrailHelper::Activate() {
  if (engine::TrailRenderer* t = trail.get()) t->emitting = true;
}

void TrailHelper::RegisterOperations(engine::OperationTableOf<TrailHelper>& ops) {
  ops.Add("Activate", &TrailHelper::Activate);
}

}  // namespace state
