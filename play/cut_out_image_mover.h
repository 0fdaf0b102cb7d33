#pragma once
// The tutorial overlay: the pointing hand, the info bubble, a cut-out
// window over a dim background, and a skip button that shows once the
// window has been up for a while. A dim made of four pieces (children of
// BackGroundUi) is fitted around the window wherever the window goes.
#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace play {

class CutOutImageMover final : public engine::ComponentOf<CutOutImageMover> {
 public:
  // The first overlay; later ones leave it alone.
  static engine::Handle<CutOutImageMover> Instance;
  // The hand blinks between its two pictures.
  static bool shouldAnimateHand;
  static constexpr float kSkipDelay = 5.0f;

  engine::Handle<engine::Object> TransparentUi;
  engine::Handle<engine::Object> BackGroundUi;
  engine::Handle<engine::Image> HandImage;
  engine::Sprite HandSprite1, HandSprite2;
  engine::Handle<engine::Button> SkipButton;
  engine::Handle<engine::Image> InfoImage;
  engine::Handle<engine::Label> InfoText;

  // Window, dim and hand shown or hidden; bubble and skip button hidden.
  void ActivateCutOutImage(bool activate);
  void ActivateHandImage(bool activate);
  void ActivateInfo(bool active);

  engine::Routine SetCutOutImagePosition(engine::Vec3 targetLocalPos, float width, float height);
  engine::Routine SetTutorialHand(engine::Handle<engine::Object> targetObject, engine::Vec3 positionOffset,
                                  engine::Vec3 rotation, bool ShouldAnimate);
  engine::Routine SetTutorialInfo(engine::Handle<engine::Object> targetObject, engine::Vec3 positionOffset,
                                  std::string text);
  engine::Routine HandleHandAnimation();
  engine::Routine EnableSkipButtonAfterDelay();
  engine::Routine HandleTutorialCutOutCanvas(engine::Vec3 targetPosition, float width, float height);

  // The skip-delay routine, when one runs.
  [[nodiscard]] const engine::RoutineHandle& SkipDelay() const { return skipDelay_; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void StopSkipDelay();
  void FitDimAroundWindow();
  engine::RoutineHandle skipDelay_;
};

}  // namespace play
