/*
 * Carries one item under the finger from touch to drop, then looks for a full board. OnFrame turns
 * the first touch into PickUp, Drag and Release, with TargetItem as the item held. Release either
 * sends the item to an empty slot, where DataMove changes the shelf data and Commit puts the
 * object back home, or calls FlyBack, whose return is moved by OnFixedStep. LetGo ends the hold in
 * both cases, and OutOfMovesCheck waits for the shelves to settle. OnFixedStep also times the idle
 * hint. Touch is off during a return until LetGo turns it on again.
 */
#include "board/player_triple.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "board/basket.h"
#include "board/combo.h"
#include "board/idle_hint.h"
#include "board/image_tween.h"
#include "board/item_id.h"
#include "board/out_of_moves.h"
#include "board/shelf.h"
#include "board/smooth_damp.h"
#include "board/sound_seam.h"
#include "engine/clip_player.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/screen_space.h"
#include "state/game_mode.h"

namespace board {
namespace {

constexpr float kHeldScale = 1.05f;
constexpr float kTravelSeconds = 0.08f;
// Must stay above kTravelSeconds: Commit sends the object home and clears TargetItem, which has to
// come after the flight and DataMove.
constexpr float kCommitSeconds = 0.11f;
constexpr float kArrivalDistance = 2.5f;
constexpr int kHeldSortingOrder = 60;
constexpr int kRestingSortingOrder = 2;

int SlotIndex(const engine::Object& slot) {
  // Stays -1 when the name does not begin with a number; "12" gives 12.
  int index = -1;
  const std::string& n = slot.Name();
  std::from_chars(n.data(), n.data() + n.size(), index);
  return index;
}

Basket* BasketOfItem(const engine::Object& item) { return item.GetComponentInParent<Basket>(); }

bool OnMainShelf(const engine::Object& item) {
  const Shelf* s = ShelfOfSlot(item);
  return s && s->GetObject().CompareTag("MainShelf");
}

std::vector<BoardShelf> BoardShelves(const std::vector<Shelf*>& all) {
  std::vector<BoardShelf> out;
  out.reserve(all.size());
  for (Shelf* s : all) out.push_back({&s->Items(), s->GetObject().CompareTag("MainShelf")});
  return out;
}

std::vector<BoardShelf> BoardShelves(engine::World& world) { return BoardShelves(AllShelves(world)); }

}  // namespace

Shelf* ShelfOfSlot(const engine::Object& slot) {
  // Expects slot, panel, shelf from the bottom up. A missing level or a grandparent without a
  // Shelf gives null.
  engine::Object* panel = slot.Parent();
  engine::Object* shelf = panel ? panel->Parent() : nullptr;
  return shelf ? shelf->GetComponent<Shelf>() : nullptr;
}

bool PlayerTriple::TouchDisabled() const {
  const state::GameMode* mode = state::GameMode::Instance.get();
  // Without a game mode, touch counts as on.
  return mode && mode->isTouchDisable;
}

void PlayerTriple::SetTouchDisabled(bool off) {
  if (state::GameMode* mode = state::GameMode::Instance.get()) mode->isTouchDisable = off;
}

void PlayerTriple::OnFirstFrame() {
  // Starts the idle clock here, so the first hint waits its full time.
  LastTouch = GetWorld().GetTime().Now();
  MainCanvas = GetWorld().Find("MainCanvasTriple");
}

void PlayerTriple::OnFrame() {
  if (TouchDisabled()) return;
  const engine::Input& input = GetWorld().Service<engine::Input>();
  if (input.TouchCount() == 0) return;
  const engine::Touch first = input.GetTouch(0);
  if (engine::Object* held = TargetItem.get()) {
    touch = first;
    // The finger goes into the parent's space because Drag works on the local position.
    if (engine::Object* parent = held->Parent()) {
      touchPosition = GetWorld().Service<engine::ScreenSpace>().ScreenToLocal(*parent, first.position);
    }
    if (first.phase == engine::TouchPhase::Moved || isDragging) Drag();
  } else if (first.phase == engine::TouchPhase::Began) {
    PickUp(first.position);
  }
  if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) {
    touch = first;
    Release();
    // Release reads isDragging, so the flag is cleared after it.
    isDragging = false;
    targetScale = engine::Vec3::One();
  }
}

void PlayerTriple::SetEffects(engine::Object& item, bool on) {
  if (auto* o = item.GetComponent<engine::Outline>()) o->SetEnabled(on);
  if (auto* s = item.GetComponent<engine::Shadow>()) s->SetEnabled(on);
}

void PlayerTriple::PickUp(engine::Vec2 screen) {
  for (engine::Object* hit : engine::RaycastAll(GetWorld(), screen)) {
    if (!hit->CompareTag("Movable")) continue;
    PlaySound(GetWorld(), "sound_putup");
    Vibrate(15, 20);
    TargetItem = hit;
    // The row would put a carried item back in its slot before every frame.
    if (engine::HorizontalLayoutGroup* row = engine::RowOf(*hit)) row->AddHeld(*hit);
    (void)engine::ScaleTo(*hit, kHeldScale, 0.01f);
    SetSortingOrder(*hit, kHeldSortingOrder);
    SetEffects(*hit, true);
    // Taken before the lift of 10, since this is the place the item returns to.
    FirstPos = hit->GetTransform().Position();
    engine::Vec3 p = hit->GetTransform().LocalPosition();
    p.y += 10;
    hit->GetTransform().SetLocalPosition(p);
    return;
  }
}

void PlayerTriple::Drag() {
  engine::Object* held = TargetItem.get();
  if (!held) return;
  isDragging = true;
  const float dt = GetWorld().GetTime().DeltaTime();
  engine::Transform& t = held->GetTransform();
  engine::Vec3 p = t.LocalPosition();
  engine::Vec3& v = smoothVelocity;
  // A damped spring: the pull is 350 times the distance, the drag 20 times the speed. From rest,
  // 10 units off at dt 0.02, v becomes 70 and the item moves 1.4. The velocity is updated before
  // the position uses it.
  v.x += ((touchPosition.x - p.x) * 350 - v.x * 20) * dt;
  v.y += ((touchPosition.y - p.y) * 350 - v.y * 20) * dt;
  v.z += ((0 - p.z) * 350 - v.z * 20) * dt;
  t.SetLocalPosition(p + v * dt);
  targetScale = {kHeldScale, kHeldScale, kHeldScale};
  t.SetLocalScale(SmoothDamp(t.LocalScale(), targetScale, scaleVelocity, 0.1f, dt));
}

void PlayerTriple::Release() {
  StopFinalCheck();
  engine::Object* held = TargetItem.get();
  // The item stays in TargetItem during its flight, and a second release then must not start
  // another move.
  if (!held || engine::IsTweening(*held)) return;

  engine::Object* target = nullptr;
  for (engine::Object* hit : engine::RaycastAll(GetWorld(), touch.position)) {
    // The first hit that qualifies decides. An empty slot counts even without a drag, a shelf only
    // after one.
    if (hit->CompareTag("Empty")) {
      target = hit;
      break;
    }
    if (hit->CompareTag("MainShelf") && isDragging) {
      Shelf* shelf = hit->GetComponent<Shelf>();
      const engine::Vec2 finger = GetWorld().Service<engine::ScreenSpace>().ScreenToWorld(touch.position);
      float best = 0;
      for (int i = 0; shelf && i < 3; ++i) {
        engine::Object* slot = shelf->First6SpriteGO[size_t(i)].get();
        if (!slot) continue;
        // Over its own shelf the item flies back below.
        if (ShelfOfSlot(*held) == shelf && slot->Name() == held->Name()) {
          // Also drops an empty slot found earlier in the loop, so the item goes home.
          target = nullptr;
          break;
        }
        if (!slot->CompareTag("Empty")) continue;
        const float d = engine::Vec2::Distance(slot->GetTransform().Position().xy(), finger);
        if (!target || d < best) {
          target = slot;
          best = d;
        }
      }
      break;
    }
  }

  if (target) {
    SetEffects(*held, false);
    // Handles, not pointers: the item, the slot or this component may be gone when the flight
    // ends.
    engine::Handle<engine::Object> item = held;
    engine::Handle<engine::Object> slot = target;
    engine::Handle<PlayerTriple> self = Self();
    engine::MoveTo(*held, target->GetTransform().Position(), kTravelSeconds)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([self, item, slot] {
          if (PlayerTriple* p = self.get()) p->DataMove(item, slot);
        });
    StartRoutine(Commit());
    return;
  }
  FlyBack();
  CheckGameOverAfterAllProcessing();
}

void PlayerTriple::DataMove(engine::Handle<engine::Object> item, engine::Handle<engine::Object> target) {
  engine::Object* held = item.get();
  engine::Object* slot = target.get();
  if (!held || !slot) return;
  Shelf* destination = ShelfOfSlot(*slot);
  if (!destination) return;
  // A shelf still processing takes no change. No data has been altered yet, so the item can simply
  // return.
  if (destination->isProcessing()) {
    FlyBack();
    return;
  }
  const int to = SlotIndex(*slot);
  if (Shelf* source = ShelfOfSlot(*held)) {
    const int from = SlotIndex(*held);
    // The index comes from the object's name, so it is checked against the data before use.
    if (from < 0 || size_t(from) >= source->AllItemsID().size()) return;
    const int v = source->AllItemsID()[size_t(from)];
    if (source == destination) {
      // A move within one shelf passes both ends in a single call: index from becomes empty and
      // index to takes the value.
      destination->ModifyItem({.index = from, .newValue = ShelfPosInScreen::EmptyKey, .SecIndex = to, .SecValue = v}, true);
    } else {
      source->ModifyItem({.index = from, .newValue = ShelfPosInScreen::EmptyKey}, true);
      destination->ModifyItem({.index = to, .newValue = v}, true);
    }
  } else if (Basket* basket = BasketOfItem(*held)) {
    if (basket->AllItemsID().empty()) return;
    // The id has to be read before RemoveItem changes the basket.
    destination->ModifyItem({.index = to, .newValue = basket->AllItemsID().front()}, true);
    basket->RemoveItem();
  }
}

engine::Routine PlayerTriple::Commit() {
  co_await engine::Seconds(kCommitSeconds);
  if (engine::Object* held = TargetItem.get()) {
    if (OnMainShelf(*held)) held->GetTransform().SetLocalScale(engine::Vec3::One());
    // Only the data moved. The object still belongs to its old slot and goes back there.
    held->GetTransform().SetPosition(FirstPos);
  }
  PlaySound(GetWorld(), "sound_putdown");
  LetGo();
  Vibrate(30, 50);
  CheckGameOverAfterAllProcessing();
}

void PlayerTriple::LetGo() {
  if (engine::Object* held = TargetItem.get()) {
    SetSortingOrder(*held, kRestingSortingOrder);
    SetEffects(*held, false);
    // Undoes the AddHeld from PickUp, so the row places the item again.
    if (engine::HorizontalLayoutGroup* row = engine::RowOf(*held)) row->RemoveHeld(*held);
  }
  TargetItem.reset();
  isReturning = false;
  SetTouchDisabled(false);
}

void PlayerTriple::FlyBack() {
  engine::Object* held = TargetItem.get();
  // With nothing held, touch must not be turned off, as no return would follow to turn it on
  // again.
  if (!held) return;
  if (OnMainShelf(*held)) held->GetTransform().SetLocalScale(engine::Vec3::One());
  SetEffects(*held, false);
  PlaySound(GetWorld(), "sound_touch_item");
  // Drag left a velocity in the parent's space here; the return works in world space and starts
  // from rest.
  smoothVelocity = {};
  SetTouchDisabled(true);
  isReturning = true;
  Vibrate(30, 50);
}

void PlayerTriple::OnFixedStep() {
  engine::World& world = GetWorld();
  const double now = world.GetTime().Now();
  if (world.Service<engine::Input>().TouchCount() > 0 && TargetItem) {
    LastTouch = now;
    // Only a hint that ran has materials to reset; a drag steps through here every tick.
    if (isToched) StopHint();
    isToched = false;
  }
  // isToched marks that the hint's time has come once, so an idle spell starts one hint, and the
  // next needs an item to be held first.
  if (now - LastTouch > kIdleHintSeconds && !isToched) {
    isToched = true;
    RunHint();
  }
  engine::Object* held = TargetItem.get();
  if (!isReturning || !held) return;
  engine::Transform& t = held->GetTransform();
  const float d = engine::Vec3::Distance(t.Position(), FirstPos);
  // Longer returns get a longer smoothing time: 50 away gives 0.08, 150 gives 0.15, 500 gives 0.2.
  const float smooth = std::clamp(d / 1000, 0.08f, 0.2f);
  t.SetPosition(SmoothDamp(t.Position(), FirstPos, smoothVelocity, smooth, world.GetTime().DeltaTime()));
  // Smoothing slows down near its goal, so the item snaps home within 2.5 units and the hold can
  // end.
  if (engine::Vec3::Distance(t.Position(), FirstPos) < kArrivalDistance) {
    t.SetPosition(FirstPos);
    LetGo();
  }
}

void PlayerTriple::StopCheck() {
  if (check_.IsRunning()) StopRoutine(check_);
  // A stopped routine never reaches its own line that clears this flag.
  checkCounting_ = false;
}

void PlayerTriple::StopFinalCheck() {
  // Stops a check only in its counting stage; one still waiting for the shelves runs on.
  if (checkCounting_) StopCheck();
}

void PlayerTriple::CheckGameOverAfterAllProcessing() {
  // A new check replaces a pending one, so a full board costs one heart and one panel.
  StopCheck();
  check_ = StartRoutine(OutOfMovesCheck());
}

engine::Routine PlayerTriple::OutOfMovesCheck() {
  engine::World& world = GetWorld();
  // The list is built again at each test, because its entries point into shelves and serve one
  // call.
  co_await engine::While([&world] {
    const std::vector<BoardShelf> shelves = BoardShelves(world);
    return AnyShelfBusy(shelves);
  });
  co_await engine::Seconds(kOutOfMovesSettleSeconds);
  checkCounting_ = true;
  // The frames become seconds once, here: 20 at a delta of 0.02 make 0.4 seconds.
  co_await engine::Seconds(kOutOfMovesCountFrames * world.GetTime().DeltaTime());
  checkCounting_ = false;
  // Gathered afresh, as the shelves may have changed during the waits.
  const std::vector<BoardShelf> shelves = BoardShelves(world);
  state::GameMode* mode = state::GameMode::Instance.get();
  // Without a game mode the level is 0, so a full board leads to the loss panel.
  const OutOfMovesDecision decision =
      DecideOutOfMoves(CountFreeFrontSlots(shelves), mode ? mode->Level : 0, mode ? mode->Shuffle : 0,
                       mode && mode->isInfinteHeart);
  switch (decision.action) {
    case OutOfMovesAction::None:
      co_return;
    case OutOfMovesAction::LossPanel: {
      if (mode && decision.loseHeart) mode->HeartCount = std::max(0, mode->HeartCount - 1);
      // The heart settles this loss: a quit from the loss panel must not take a second one at the next start.
      if (mode) mode->isQuit = false;
      if (mode) mode->Saving();
      PlaySound(world, "sound_game_lose");
      if (GameOverPanel.build) {
        engine::Object& panel = world.Instantiate(GameOverPanel, world.Find("MainCanvasTriple"));
        if (auto* backdrop = panel.GetComponent<engine::Image>()) {
          (void)ColorTo(*backdrop, engine::Color{0, 0, 0, 1}, 0.1f);
        }
        if (panel.ChildCount() > 0) {
          panel.Child(0)->SetActive(true);
          PlayClip(panel.Child(0));
        }
      }
      break;
    }
    case OutOfMovesAction::ShuffleOffer:
      if (engine::Object* offer = ShuffleTutorialPanel.get()) {
        offer->SetActive(true);
        break;
      }
      // Without the offer a full board would wait for its timer: the board-full panel instead.
      [[fallthrough]];
    case OutOfMovesAction::NoEmptyGameOver:
      // The board-full panel belongs to the player state; nothing while it lacks one.
      if (mode && mode->Operations() && mode->Operations()->Has("NoEmptyGameOver")) mode->Call("NoEmptyGameOver");
      break;
  }
  // An item picked up while the check was waiting goes home under the panel.
  FlyBack();
}

void PlayerTriple::StopHint() {
  engine::World& world = GetWorld();
  LastTouch = world.GetTime().Now();
  for (Shelf* s : AllShelves(world)) {
    for (int i = 0; i < 3; ++i) {
      // A shelf's list may hold fewer than three entries.
      if (size_t(i) >= s->AllItemsID().size()) continue;
      if (engine::Image* img = s->SlotImage(i)) img->ResetMaterial();
    }
  }
  for (Basket* b : world.FindAll<Basket>()) {
    if (!b->AllItemsID().empty() && b->MiddleSprite) b->MiddleSprite->ResetMaterial();
  }
}

void PlayerTriple::RunHint() {
  engine::World& world = GetWorld();
  const std::vector<Shelf*> all = AllShelves(world);
  const std::vector<BoardShelf> shelves = BoardShelves(all);
  std::vector<Basket*> baskets = world.FindAll<Basket>();
  std::vector<const BasketQueue*> queues;
  for (Basket* b : baskets) queues.push_back(&b->Queue());
  const std::optional<int> kind = HintKind(shelves, queues);
  if (!kind || !BlinkMaterial) return;
  // The hinted pictures share this one material, and so the start time set here.
  BlinkMaterial->SetFloat("_StartTime", float(world.GetTime().Now()));
  for (Shelf* s : all) {
    if (!s->GetObject().CompareTag("MainShelf")) continue;
    for (int i = 0; i < 3; ++i) {
      const int id = s->Items().EntryAt(size_t(i));
      if (!IsEmpty(id) && ItemKind(id) == *kind) {
        if (engine::Image* img = s->SlotImage(i)) img->material = BlinkMaterial;
      }
    }
  }
  for (Basket* b : baskets) {
    const auto& q = b->AllItemsID();
    // Just the front entry can be hinted, since the basket's middle picture is the one that gets
    // the material.
    if (!q.empty() && !IsEmpty(q.front()) && ItemKind(q.front()) == *kind && b->MiddleSprite) {
      b->MiddleSprite->material = BlinkMaterial;
    }
  }
}

}  // namespace board
