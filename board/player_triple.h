#pragma once
// PlayerTriple, on the level's object "Player": turns touches into moves.
// A touch picks up a draggable item, which follows the finger on a spring;
// the release drops it on an empty slot (or the nearest empty front slot of
// the shelf under the finger) or flies it back. After every release the board
// is checked for a free front slot once every shelf is idle; after 5 s
// without touching an item the most frequent visible kind blinks.
//
// Hooks: OnFirstFrame finds the canvas; OnFrame reads touches; OnFixedStep
// runs the idle hint and the fly-back.
#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace board {

class Shelf;

class PlayerTriple final : public engine::ComponentOf<PlayerTriple> {
 public:
  engine::Handle<engine::Object> MainCanvas;
  engine::Handle<engine::Object> TargetItem;  // the held item
  engine::Touch touch;
  engine::Vec3 FirstPos;
  engine::Vec2 touchPosition;
  engine::Vec3 smoothVelocity, scaleVelocity;
  engine::Vec3 targetScale = engine::Vec3::One();
  bool isReturning = false;
  bool isDragging = false;
  double LastTouch = 0;
  bool isToched = false;
  engine::Template GameOverPanel;
  std::shared_ptr<engine::Material> BlinkMaterial;
  engine::Handle<engine::Object> ShuffleTutorialPanel;

  // Ends the hint blink and restarts the idle time.
  void StopHint();
  // Starts the out-of-moves check now, replacing one still pending.
  void CheckGameOverAfterAllProcessing();
  // True while an out-of-moves check is pending.
  [[nodiscard]] bool IsCheckPending() const { return check_.IsRunning(); }

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnFixedStep() override;

  void PickUp(engine::Vec2 screen);
  void Drag();
  void Release();
  void DataMove(engine::Handle<engine::Object> item, engine::Handle<engine::Object> target);
  engine::Routine Commit();
  void FlyBack();
  void LetGo();
  // Stops the pending check, whatever it waits for.
  void StopCheck();
  // Stops the check only once it has reached its final step (a release does this).
  void StopFinalCheck();
  engine::Routine OutOfMovesCheck();
  void RunHint();
  void SetEffects(engine::Object& item, bool on);
  [[nodiscard]] bool TouchDisabled() const;
  void SetTouchDisabled(bool off);

  engine::RoutineHandle check_;
  bool checkCounting_ = false;  // the check waits its 20 frames before counting
};

// The shelf that holds a slot object (its parent's parent), or null.
[[nodiscard]] Shelf* ShelfOfSlot(const engine::Object& slot);

}  // namespace board
