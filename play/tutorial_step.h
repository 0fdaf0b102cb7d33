#pragma once
// One step of the tutorial machine: it says when it may start and when it is
// done; the manager enters and ends it.
#include "engine/component.h"
#include "engine/handle.h"

namespace play {

class TutorialManager;

class TutorialStep : public engine::Component {
 public:
  bool hasTutorialStarted = false;
  engine::Handle<TutorialManager> Tutorial;  // set by the manager on its first frame

  // Whether the step has been entered since the last reset.
  [[nodiscard]] virtual bool HasTutorialStarted() const { return hasTutorialStarted; }
  virtual void SetHasTutorialStarted(bool started) { hasTutorialStarted = started; }
  // May the step start now.
  [[nodiscard]] virtual bool CheckEnter() = 0;
  virtual void Enter() = 0;
  // Is the step done.
  [[nodiscard]] virtual bool CheckExit() = 0;
  virtual void Exit() = 0;
  // Back to not started (and whatever else a step keeps per run).
  virtual void ResetFlags() { SetHasTutorialStarted(false); }

  void Initialize(TutorialManager& tutorial);
};

}  // namespace play
