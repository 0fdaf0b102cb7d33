#pragma once
// The tutorial machine: an ordered list of steps, stepped by the scene
// switch and by the board after each clear of the guided level. The board
// reaches it by the object name "TutorialManager" and the messages
// "ClearShelves", "AddShelf" and "CheckFirsLevTutorial".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/shelf.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/operations.h"
#include "engine/routine.h"
#include "play/tutorial_step.h"

namespace play {

class CutOutImageMover;

inline constexpr const char* kTutorialManagerName = "TutorialManager";

class TutorialManager final : public engine::ComponentOf<TutorialManager> {
 public:
  // The newest manager: each one takes it at creation.
  static engine::Handle<TutorialManager> Instance;

  std::vector<engine::Handle<TutorialStep>> TutorialSteps;
  std::map<int, engine::Handle<TutorialStep>> _TutorialSteps;
  std::vector<engine::Handle<board::Shelf>> shelves;  // the guided level's four, in layout order
  engine::Handle<TutorialStep> _currentState;
  int PlayerTutorialStep = 0;  // -1: finished
  bool isChecking = false;
  bool isSec = false;
  bool isThird = false;
  bool isFirstLevTutorialFinished = false;

  // Enters the current step when it may start, or ends it and goes on when it is done.
  void CheckTutorialStep();
  // Every step back to not started; the stage flags cleared.
  void ResetSteps();
  void TransitionToState(int step);
  void TransitionToNextStep();
  // The key of the current step, -1 when there is none.
  [[nodiscard]] int GetCurrentStep() const;

  // One frame later: places and shows the hand over `target`.
  void SetTutorialHand(engine::Handle<engine::Object> target, engine::Vec3 offset, engine::Vec3 rotation,
                       bool shouldAnimate);
  // One frame later: places the info bubble over `target` and shows `text` in it.
  void SetTutorialInfoText(engine::Handle<engine::Object> target, engine::Vec3 offset, std::string text);
  // One frame later: shows the overlay with its window at `target`, `width` by `height`.
  void SetToutorialCutoutCanvas(engine::Vec3 target, float width, float heigh);

  // Board messages.
  void ClearShelves() { shelves.clear(); }
  void AddShelf(engine::Handle<engine::Object> shelf);
  // One clear of the guided level: the next stage flag, then a step check.
  void CheckFirsLevTutorial();

  static void RegisterOperations(engine::OperationTableOf<TutorialManager>& ops);

 private:
  // The overlay is set up from the next frame, once it has laid itself out.
  void WithOverlayNextFrame(std::function<void(CutOutImageMover&)> act);
  void OnCreate() override;
  void OnFirstFrame() override;
  [[nodiscard]] bool SceneLoaded() const;
  engine::Routine EndCheck();
  engine::Routine RetryTransition(int step);
  engine::Routine DelayedCheck();
};

}  // namespace play
