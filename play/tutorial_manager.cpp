/*
 * Runs the tutorial as a chain of steps, one current at a time. The first frame numbers the steps
 * from 0 and tries to enter the one at PlayerTutorialStep; after that each CheckTutorialStep
 * either enters the current step or exits it and moves to the next. Calls that come before the
 * scene is loaded are put off to a routine that tries again. Hand, text and cut-out requests go to
 * the overlay through one shared delay.
 */
#include "play/tutorial_manager.h"

#include <string>
#include <utility>

#include "engine/bug.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "play/cut_out_image_mover.h"

namespace play {

engine::Handle<TutorialManager> TutorialManager::Instance;

void TutorialManager::RegisterOperations(engine::OperationTableOf<TutorialManager>& ops) {
  ops.Add("ClearShelves", &TutorialManager::ClearShelves);
  ops.Add("AddShelf", &TutorialManager::AddShelf);
  ops.Add("CheckFirsLevTutorial", &TutorialManager::CheckFirsLevTutorial);
}

void TutorialManager::OnCreate() { Instance = Self(); }

void TutorialManager::OnFirstFrame() {
  _TutorialSteps.clear();
  for (size_t i = 0; i < TutorialSteps.size(); ++i) {
    _TutorialSteps[int(i)] = TutorialSteps[i];
    if (TutorialStep* step = TutorialSteps[i].get()) step->Tutorial = Self();
  }
  StartRoutine(EndCheck());
  TransitionToState(PlayerTutorialStep);
}

bool TutorialManager::SceneLoaded() const { return GetWorld().ActiveScene().IsLoaded(); }

// Keys run from 0, so a position equal to the number of steps means all are done: with 3 steps, 3
// becomes -1. An empty list ends the same way, since 0 equals 0.
engine::Routine TutorialManager::EndCheck() {
  co_await engine::EndOfFrame();
  if (PlayerTutorialStep == int(_TutorialSteps.size())) {
    PlayerTutorialStep = -1;
    CheckTutorialStep();
  }
}

void TutorialManager::AddShelf(engine::Handle<engine::Object> shelf) {
  engine::Object* o = shelf.get();
  board::Shelf* s = o ? o->GetComponent<board::Shelf>() : nullptr;
  ENGINE_CHECK(s, "AddShelf takes shelf objects: hand over the generator's shelves only");
  if (s) shelves.push_back(s->Self());
}

// The first call sets isSec, the second isThird, the third and later ones
// isFirstLevTutorialFinished. The flag is set before the check so that a step can read it in
// CheckExit.
void TutorialManager::CheckFirsLevTutorial() {
  if (!isSec) {
    isSec = true;
  } else if (!isThird) {
    isThird = true;
  } else {
    isFirstLevTutorialFinished = true;
  }
  if (PlayerTutorialStep != -1) CheckTutorialStep();
}

engine::Routine TutorialManager::RetryTransition(int step) {
  while (!SceneLoaded()) co_await engine::NextFrame();
  co_await engine::NextFrame();
  TransitionToState(step);
}

void TutorialManager::TransitionToState(int step) {
  if (!SceneLoaded()) {
    engine::Log::Warning("ERROR: Game Is Not Loaded Yet Trying To Access A Tutorial");
    StartRoutine(RetryTransition(step));
    return;
  }
  const auto found = _TutorialSteps.find(step);
  if (found == _TutorialSteps.end()) {
    engine::Log::Warning("No tutorial state found for step " + std::to_string(step));
    return;
  }
  // The step becomes current even if it may not start yet; a later CheckTutorialStep then enters
  // it. An unknown key returns earlier and leaves the old step current.
  _currentState = found->second;
  TutorialStep* current = _currentState.get();
  if (!current || current->HasTutorialStarted()) return;
  if (current->CheckEnter()) current->Enter();
}

engine::Routine TutorialManager::DelayedCheck() {
  // Held while waiting so that further checks do not start a second routine. It must be cleared
  // before the call below, which returns at once while it is set.
  isChecking = true;
  while (!SceneLoaded()) co_await engine::NextFrame();
  co_await engine::EndOfFrame();
  isChecking = false;
  CheckTutorialStep();
}

void TutorialManager::CheckTutorialStep() {
  if (!SceneLoaded()) {
    if (!isChecking) StartRoutine(DelayedCheck());
    return;
  }
  TutorialStep* current = _currentState.get();
  if (!current || PlayerTutorialStep == -1 || isChecking) return;
  // Stops a nested check: if Enter or Exit leads back here, the inner call returns without acting.
  isChecking = true;
  // Reached on the check after the last step's exit, which raised the position to the number of
  // steps.
  if (PlayerTutorialStep == int(_TutorialSteps.size())) {
    PlayerTutorialStep = -1;
    isChecking = false;
    return;
  }
  if (!current->HasTutorialStarted()) {
    if (current->CheckEnter()) current->Enter();
  } else if (current->CheckExit()) {
    current->Exit();
    TransitionToNextStep();
  }
  isChecking = false;
}

// Finds the step by identity, so a step listed twice gives its lowest key.
int TutorialManager::GetCurrentStep() const {
  for (const auto& [key, step] : _TutorialSteps) {
    if (step && step.get() == _currentState.get()) return key;
  }
  return -1;
}

void TutorialManager::TransitionToNextStep() {
  ++PlayerTutorialStep;
  // The next key comes from the current step, not from PlayerTutorialStep. With no current step
  // this is -1 + 1, the first step.
  TransitionToState(GetCurrentStep() + 1);
}

// Leaves PlayerTutorialStep and _currentState as they are, so a finished tutorial stays at -1.
void TutorialManager::ResetSteps() {
  for (const auto& step : TutorialSteps) {
    if (TutorialStep* s = step.get()) s->ResetFlags();
  }
  isSec = false;
  isThird = false;
  isFirstLevTutorialFinished = false;
}

void TutorialManager::WithOverlayNextFrame(std::function<void(CutOutImageMover&)> act) {
  StartRoutine([act = std::move(act)]() -> engine::Routine {
    co_await engine::NextFrame();
    // The overlay is looked up after the wait; with none present the request is dropped silently.
    if (CutOutImageMover* overlay = CutOutImageMover::Instance.get()) act(*overlay);
  });
}

void TutorialManager::SetTutorialHand(engine::Handle<engine::Object> target, engine::Vec3 offset,
                                      engine::Vec3 rotation, bool shouldAnimate) {
  // Captured by value, because the arguments are used a frame after this call has returned.
  WithOverlayNextFrame([=](CutOutImageMover& overlay) {
    overlay.StartRoutine(overlay.SetTutorialHand(target, offset, rotation, shouldAnimate));
    overlay.ActivateHandImage(true);
  });
}

void TutorialManager::SetTutorialInfoText(engine::Handle<engine::Object> target, engine::Vec3 offset,
                                          std::string text) {
  WithOverlayNextFrame([target, offset, text = std::move(text)](CutOutImageMover& overlay) {
    overlay.StartRoutine(overlay.SetTutorialInfo(target, offset, text));
    overlay.ActivateInfo(true);
  });
}

void TutorialManager::SetToutorialCutoutCanvas(engine::Vec3 target, float width, float heigh) {
  WithOverlayNextFrame([=](CutOutImageMover& overlay) {
    overlay.StartRoutine(overlay.SetCutOutImagePosition(target, width, heigh));
    overlay.ActivateCutOutImage(true);
  });
}

}  // namespace play
