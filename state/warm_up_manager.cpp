#include "state/warm_up_manager.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/object_tweens.h"
#include "engine/sequence.h"

namespace state {

namespace {
constexpr float kPanelLife = 1.5f;
}  // namespace

void WarmUpManager::OnCreate() {
  // Before any first frame, so the start-up scene's root list never holds it.
  GetWorld().SurviveSceneLoads(GetObject());
}

void WarmUpManager::OnFirstFrame() {
  GetWorld().SurviveSceneLoads(GetObject());
  WarmupTouch();
  WarmupPanels();
  // Primes the tween runner before the first real sequence.
  engine::SequencePtr primer = engine::CreateSequence(GetObject());
  primer->AppendInterval(0.01f);
  primer->Kill();
}

void WarmUpManager::WarmupTouch() {
  const engine::Input& input = GetWorld().Service<engine::Input>();
  [[maybe_unused]] const int touches = input.TouchCount();
  [[maybe_unused]] const engine::Vec2 pointer = input.PointerPosition();
}

void WarmUpManager::WarmupPanels() {
  for (const engine::Template& panel : Panels) {
    engine::Object& copy = GetWorld().Instantiate(panel);
    copy.GetTransform().SetLocalScale({0, 0, 0});
    GetWorld().Destroy(copy, kPanelLife);
  }
}

}  // namespace state
