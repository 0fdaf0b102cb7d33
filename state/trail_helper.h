#pragma once
// Keeps a trail from streaking across the screen when its object is shown
// again somewhere else: hiding clears the trail, and emission resumes only
// once every old point would have faded (1.02 x the trail's time).
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/trail_renderer.h"

namespace state {

class TrailHelper final : public engine::ComponentOf<TrailHelper> {
 public:
  engine::Handle<engine::TrailRenderer> trail;

  // Starts emitting again.
  void Activate();
  static void RegisterOperations(engine::OperationTableOf<TrailHelper>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
};

}  // namespace state
