#pragma once
// The guided first level: the hand shows three moves one after the other,
// each one only once the board has cleared the move before it.
#include <array>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sequence.h"
#include "engine/sprite.h"
#include "play/tutorial_step.h"

namespace play {

inline constexpr const char* kFirstMoveText = "کالاهای مثل هم رو بذار کنار هم تو یه قفسه.";
inline constexpr const char* kSecondMoveText = "آفرین! یدونه دیگه!";
inline constexpr const char* kThirdMoveText = "عالی بودی، آخریش هم درست کن تا بری مرحله بعد.";

// Source and destination (shelf, slot) of each guided move.
struct GuidedMove {
  int sourceShelf, sourceSlot, destinationShelf, destinationSlot;
};
inline constexpr std::array<GuidedMove, 3> kGuidedMoves{{{1, 0, 3, 2}, {1, 1, 2, 2}, {1, 2, 0, 2}}};

class FirstLevel0 final : public engine::ComponentOf<FirstLevel0, TutorialStep> {
 public:
  bool HasTutorialStarted_ = false;
  engine::Sprite idleSprite, swipeSprite;
  engine::Handle<engine::Object> target01, target02, target03, target04, target05, target06;
  engine::SequencePtr SwipeLeftSeq;
  bool shouldExit = false;

  [[nodiscard]] bool HasTutorialStarted() const override { return HasTutorialStarted_; }
  void SetHasTutorialStarted(bool started) override { HasTutorialStarted_ = started; }
  // Level 0 with the level scene up and the first move's slots found.
  [[nodiscard]] bool CheckEnter() override;
  void Enter() override;
  [[nodiscard]] bool CheckExit() override { return shouldExit; }
  void Exit() override;
  void ResetFlags() override;

 private:
  bool FindTargets();
  // The cut-out window over the guided shelves, the dim around it.
  void FrameShelves();
  engine::Routine _Enter();
  engine::Routine setSeq(engine::Handle<engine::Object> source, engine::Handle<engine::Object> destination);
  engine::Routine ShowMove(engine::Handle<engine::Object> source, engine::Handle<engine::Object> destination,
                           const char* text);
};

}  // namespace play
