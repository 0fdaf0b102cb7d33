/*
 * Plays the guided moves of level 0 as a chain of routines. CheckEnter resolves the six slots,
 * Enter starts _Enter, and _Enter shows each move through ShowMove and setSeq, then waits for a
 * TutorialManager flag before going on to the next. The looping hand animation lives in
 * SwipeLeftSeq, which setSeq replaces for each new move and Exit kills. The step ends when _Enter
 * raises shouldExit. FindTargets has to run before Enter, because _Enter hands the targets on
 * without looking them up again.
 */
#include "play/first_level0.h"

#include <algorithm>
#include <string>

#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "play/cut_out_image_mover.h"
#include "play/tutorial_manager.h"
#include "state/game_mode.h"

namespace play {

namespace {
constexpr engine::Vec3 kHandOffset{2, -2, 0};
constexpr engine::Vec3 kInfoOffset{0, 30, 0};
constexpr float kWindowMargin = 24;

bool OnLevelZero() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  return mode && mode->Level == 0;
}

// A shelf index out of range or a missing shelf gives an empty handle. The slot is used as it
// stands, so the moves in kGuidedMoves must hold valid indices of First6SpriteGO.
engine::Handle<engine::Object> SlotOf(const TutorialManager& tutorial, int shelf, int slot) {
  if (shelf < 0 || size_t(shelf) >= tutorial.shelves.size()) return {};
  const board::Shelf* s = tutorial.shelves[size_t(shelf)].get();
  return s ? s->First6SpriteGO[size_t(slot)] : engine::Handle<engine::Object>{};
}
}  // namespace

bool FirstLevel0::FindTargets() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  const TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!mode || !mode->isInTripleSc || !tutorial) return false;
  std::array<engine::Handle<engine::Object>*, 6> targets{&target01, &target02, &target03,
                                                         &target04, &target05, &target06};
  // Move m fills targets 2m and 2m+1. For m = 1 the move {1, 1, 2, 2} puts shelf 1, slot 1 in
  // target03 and shelf 2, slot 2 in target04.
  for (size_t m = 0; m < kGuidedMoves.size(); ++m) {
    const GuidedMove& move = kGuidedMoves[m];
    *targets[2 * m] = SlotOf(*tutorial, move.sourceShelf, move.sourceSlot);
    *targets[2 * m + 1] = SlotOf(*tutorial, move.destinationShelf, move.destinationSlot);
  }
  // Only the first pair decides whether the step can start. If a later pair is empty, setSeq
  // returns early and that move gets its text without a new swipe.
  return target01 && target02;
}

bool FirstLevel0::CheckEnter() { return OnLevelZero() && FindTargets(); }

void FirstLevel0::Enter() {
  if (OnLevelZero()) StartRoutine(_Enter());
}

void FirstLevel0::Exit() {
  if (SwipeLeftSeq && SwipeLeftSeq->IsActive()) SwipeLeftSeq->Kill();
  SwipeLeftSeq.reset();
  if (CutOutImageMover* overlay = CutOutImageMover::Instance.get()) overlay->ActivateCutOutImage(false);
}

void FirstLevel0::ResetFlags() {
  TutorialStep::ResetFlags();
  shouldExit = false;
}

engine::Routine FirstLevel0::ShowMove(engine::Handle<engine::Object> source,
                                      engine::Handle<engine::Object> destination, const char* text) {
  // setSeq finishes as soon as its endless loop is built, so the text comes up while the hand is
  // already moving.
  co_await engine::Finished(StartRoutine(setSeq(source, destination)));
  if (TutorialManager* tutorial = TutorialManager::Instance.get()) {
    tutorial->SetTutorialInfoText(GetObject().Self(), kInfoOffset, text);
  }
}

void FirstLevel0::FrameShelves() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial) return;
  // Until any is true, low and high hold nothing usable; the first corner seeds both.
  bool any = false;
  engine::Vec2 low, high;
  for (const auto& shelf : tutorial->shelves) {
    const auto* rect = shelf ? shelf->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    engine::Vec2 corners[4];
    rect->WorldCorners(corners);
    for (const engine::Vec2& c : corners) {
      low = any ? engine::Vec2{std::min(low.x, c.x), std::min(low.y, c.y)} : c;
      high = any ? engine::Vec2{std::max(high.x, c.x), std::max(high.y, c.y)} : c;
      any = true;
    }
  }
  if (!any) return;
  // The window is centred on the shelves' bounding box with the margin on both sides: corners from
  // x = 100 to x = 900 give a centre of 500 and a width of 800 + 48 = 848.
  tutorial->SetToutorialCutoutCanvas({(low.x + high.x) / 2, (low.y + high.y) / 2, 0},
                                     high.x - low.x + 2 * kWindowMargin, high.y - low.y + 2 * kWindowMargin);
}

engine::Routine FirstLevel0::_Enter() {
  co_await engine::EndOfFrame();
  SetHasTutorialStarted(true);
  // The guided shelves stand out of a dimmed screen for the whole level.
  FrameShelves();
  // The manager is looked up again at each test because it can disappear while the routine is
  // suspended. Each wait then ends at once instead of hanging, and the routine runs through to
  // shouldExit.
  auto flags = [] { return TutorialManager::Instance.get(); };
  // If the second or third stage is already flagged, the first move is not shown again.
  if (TutorialManager* t = flags(); t && !t->isSec && !t->isThird) {
    co_await engine::Finished(StartRoutine(ShowMove(target01, target02, kFirstMoveText)));
  }
  co_await engine::While([flags] { return flags() && !flags()->isSec; });
  co_await engine::Finished(StartRoutine(ShowMove(target03, target04, kSecondMoveText)));
  co_await engine::While([flags] { return flags() && !flags()->isThird; });
  co_await engine::Finished(StartRoutine(ShowMove(target05, target06, kThirdMoveText)));
  co_await engine::While([flags] { return flags() && !flags()->isFirstLevTutorialFinished; });
  shouldExit = true;
  if (TutorialManager* t = flags(); t && t->PlayerTutorialStep != -1) t->CheckTutorialStep();
}

engine::Routine FirstLevel0::setSeq(engine::Handle<engine::Object> source,
                                    engine::Handle<engine::Object> destination) {
  engine::Object* from = source.get();
  engine::Object* to = destination.get();
  if (!from || !to) co_return;
  // The tags are set before the overlay is looked up, so both slots carry them even when no hand
  // can be shown.
  from->SetTag("Movable");
  to->SetTag("Empty");
  CutOutImageMover* overlay = CutOutImageMover::Instance.get();
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!overlay || !tutorial || !overlay->HandImage) co_return;
  tutorial->SetTutorialHand(source, kHandOffset, {}, false);
  overlay->ActivateHandImage(true);
  engine::Handle<engine::Image> hand = overlay->HandImage;
  co_await engine::While([hand] { return hand && !hand->GetObject().ActiveInHierarchy(); });
  engine::Image* handImage = hand.get();
  // The raw pointers taken before the wait may be stale by now, so they are fetched again from
  // their handles.
  if (!handImage || !(from = source.get()) || !(to = destination.get())) co_return;

  // The previous move's loop has no end of its own and drives the same hand, so it must be killed
  // before the new one starts.
  if (SwipeLeftSeq && SwipeLeftSeq->IsActive()) SwipeLeftSeq->Kill();
  engine::Object& handObject = handImage->GetObject();
  const engine::Vec3 sourceAt = from->GetTransform().Position();
  const engine::Vec3 destinationAt = to->GetTransform().Position() + kHandOffset;
  engine::SequencePtr seq = engine::CreateSequence(GetObject());
  seq->Append(engine::FadeTo(*handImage, 1.0f, 0.5f));
  // The callbacks run long after this routine has ended, so they hold a handle to the hand and
  // test it each time.
  seq->AppendCallback([hand, sprite = swipeSprite] {
    if (engine::Image* h = hand.get()) h->sprite = sprite;
  });
  seq->Append(engine::MoveTo(handObject, destinationAt, 1.0f));
  seq->AppendCallback([hand, sprite = idleSprite] {
    if (engine::Image* h = hand.get()) h->sprite = sprite;
  });
  seq->Append(engine::FadeTo(*handImage, 0.0f, 0.5f));
  seq->AppendCallback([hand, sourceAt] {
    if (engine::Image* h = hand.get()) h->GetObject().GetTransform().SetPosition(sourceAt);
  });
  // One round takes 0.5 + 1 + 0.5 = 2 seconds and repeats until the next setSeq or Exit kills it.
  seq->SetLoops(-1);
  SwipeLeftSeq = seq;
}

}  // namespace play
