/*
 * Runs a tutorial overlay whose window, dim, hand and bubble are found through handles that may be
 * empty. ActivateCutOutImage switches the parts and starts the skip delay, while separate routines
 * place the window, hand and bubble. Those placing routines wait for the end of the frame before
 * they read positions, and they resolve their handles again after the wait. FitDimAroundWindow
 * must run after a change to the window, because the dim does not follow it by itself.
 */
#include "play/cut_out_image_mover.h"

#include <algorithm>
#include <utility>

#include "engine/rect_transform.h"
#include "engine/time.h"
#include "engine/world.h"
#include "engine/transform.h"

namespace play {

engine::Handle<CutOutImageMover> CutOutImageMover::Instance;
bool CutOutImageMover::shouldAnimateHand = true;

namespace {
void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
// Takes a component handle and switches the object the component sits on, so an unset part is
// skipped.
template <class C>
void Show(const engine::Handle<C>& c, bool shown) {
  if (C* p = c.get()) p->GetObject().SetActive(shown);
}
}  // namespace

void CutOutImageMover::OnCreate() {
  if (!Instance) Instance = Self();
}

// Clears the skip button's listeners on the first frame, so a listener added before then is lost.
void CutOutImageMover::OnFirstFrame() {
  if (engine::Button* skip = SkipButton.get()) skip->onClick.RemoveAllListeners();
  FitDimAroundWindow();
}

// Reads the window's world corners and lays the four dim pieces against its edges. With any other
// number of children the dim is left as it is.
void CutOutImageMover::FitDimAroundWindow() {
  engine::Object* window = TransparentUi.get();
  engine::Object* dim = BackGroundUi.get();
  auto* hole = window ? window->GetComponent<engine::RectTransform>() : nullptr;
  if (!hole || !dim || dim->ChildCount() != 4) return;
  engine::Vec2 corners[4];
  hole->WorldCorners(corners);
  // Corners 0 and 2 are opposite, and min and max keep the edges in order even if the window is
  // mirrored.
  const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
  const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
  // Far past any screen's edge, whatever its shape.
  constexpr float kFar = 4000;
  const float midX = (left + right) / 2, midY = (bottom + top) / 2, width = right - left, height = top - bottom;
  // In child order: above, below, left, right. For a window from x 100 to 300 with its top at 700,
  // the upper piece is 8200 wide, centred at (200, 2700), and so starts exactly at y 700. The side
  // pieces are only as high as the window, so the pieces meet without overlapping and the dim has
  // one even shade.
  const struct {
    engine::Vec2 centre, size;
  } pieces[4] = {
      {{midX, top + kFar / 2}, {width + 2 * kFar, kFar}},
      {{midX, bottom - kFar / 2}, {width + 2 * kFar, kFar}},
      {{left - kFar / 2, midY}, {kFar, height}},
      {{right + kFar / 2, midY}, {kFar, height}},
  };
  for (size_t i = 0; i < 4; ++i) {
    engine::Object& piece = *dim->Child(i);
    engine::RectOf(piece).SetSize(pieces[i].size);
    piece.GetTransform().SetPosition({pieces[i].centre.x, pieces[i].centre.y, 0});
  }
}

void CutOutImageMover::StopSkipDelay() {
  if (skipDelay_) StopRoutine(skipDelay_);
  skipDelay_ = {};
}

void CutOutImageMover::ActivateCutOutImage(bool activate) {
  Show(TransparentUi.get(), activate);
  Show(BackGroundUi.get(), activate);
  Show(HandImage, activate);
  Show(InfoImage, false);
  Show(SkipButton, false);
  // The old delay is stopped before a new one starts, so showing the window again counts from
  // zero.
  StopSkipDelay();
  if (activate) skipDelay_ = StartRoutine(EnableSkipButtonAfterDelay());
}

void CutOutImageMover::ActivateHandImage(bool activate) { Show(HandImage, activate); }
void CutOutImageMover::ActivateInfo(bool active) { Show(InfoImage, active); }

engine::Routine CutOutImageMover::EnableSkipButtonAfterDelay() {
  float shownFor = 0;
  while (shownFor < kSkipDelay) {
    co_await engine::NextFrame();
    engine::Object* window = TransparentUi.get();
    // A window hidden or destroyed during the wait ends the routine, and the skip button stays
    // hidden.
    if (!window || !window->ActiveInHierarchy()) co_return;
    shownFor += GetWorld().GetTime().DeltaTime();
  }
  Show(SkipButton, true);
}

engine::Routine CutOutImageMover::SetCutOutImagePosition(engine::Vec3 targetLocalPos, float width, float height) {
  co_await engine::EndOfFrame();
  engine::Object* window = TransparentUi.get();
  if (!window) co_return;
  engine::Transform& t = window->GetTransform();
  // Scale and position are both set before the refit, which measures the resulting world corners.
  t.SetLocalScale({width, height, t.LocalScale().z});
  t.SetPosition(targetLocalPos);
  FitDimAroundWindow();
}

engine::Routine CutOutImageMover::SetTutorialHand(engine::Handle<engine::Object> targetObject,
                                                  engine::Vec3 positionOffset, engine::Vec3 rotation,
                                                  bool ShouldAnimate) {
  engine::Image* hand = HandImage.get();
  if (!hand) co_return;
  hand->GetObject().GetTransform().SetLocalScale(engine::Vec3::One());
  // Almost transparent during the wait, so the hand is not seen at its old place;
  // HandleHandAnimation sets the alpha to 1.
  hand->color = {1, 1, 1, 1.0f / 255.0f};
  co_await engine::EndOfFrame();
  hand = HandImage.get();
  engine::Object* target = targetObject.get();
  if (!hand || !target) co_return;
  engine::Transform& t = hand->GetObject().GetTransform();
  t.SetPosition(target->GetTransform().Position() + positionOffset);
  // A zero rotation clears the local angles, so the hand keeps its parent's orientation; other
  // values are world angles.
  if (rotation == engine::Vec3{}) {
    t.SetLocalEulerAngles({});
  } else {
    t.SetEulerAngles(rotation);
  }
  shouldAnimateHand = ShouldAnimate;
  if (shouldAnimateHand) StartRoutine(HandleHandAnimation());
}

engine::Routine CutOutImageMover::HandleHandAnimation() {
  if (engine::Image* hand = HandImage.get()) hand->color.a = 1;
  while (true) {
    engine::Image* hand = HandImage.get();
    // The stop conditions are tested once per cycle of two half-second pictures, so a hidden hand
    // can take up to a second to end the loop.
    if (!hand || !hand->GetObject().ActiveInHierarchy() || !shouldAnimateHand) co_return;
    hand->sprite = HandSprite1;
    co_await engine::Seconds(0.5f);
    if (!(hand = HandImage.get())) co_return;
    hand->sprite = HandSprite2;
    co_await engine::Seconds(0.5f);
  }
}

// The text is taken by value so that the routine owns it across the wait. It is set even when the
// target is gone, and then the bubble keeps its position.
engine::Routine CutOutImageMover::SetTutorialInfo(engine::Handle<engine::Object> targetObject,
                                                  engine::Vec3 positionOffset, std::string text) {
  engine::Image* bubble = InfoImage.get();
  if (!bubble) co_return;
  bubble->GetObject().GetTransform().SetLocalScale(engine::Vec3::One());
  co_await engine::EndOfFrame();
  bubble = InfoImage.get();
  engine::Object* target = targetObject.get();
  if (bubble && target) bubble->GetObject().GetTransform().SetPosition(target->GetTransform().Position() + positionOffset);
  if (engine::Label* label = InfoText.get()) label->SetText(std::move(text));
}

engine::Routine CutOutImageMover::HandleTutorialCutOutCanvas(engine::Vec3 targetPosition, float width,
                                                             float height) {
  co_await engine::EndOfFrame();
  ActivateCutOutImage(true);
  ActivateCutOutImage(false);
  StartRoutine(SetCutOutImagePosition(targetPosition, width, height));
}

}  // namespace play
