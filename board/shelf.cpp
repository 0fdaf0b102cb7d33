/*
 * Runs one shelf in the scene: it hands list operations to items_ with itself as host, and the
 * list rules call back to draw the slots or to start a clear or a row advance. Explode and
 * MoveForward take the front row out of the list only after their animation, then refresh with the
 * front test, which may queue the next clear. Both hold the busy flag while they run, so a queued
 * clear waits and a second advance is refused. Scene objects can die during a wait, so the
 * routines fetch them again from their handles.
 */
#include "board/shelf.h"

#include <string>

#include "board/clear_effects.h"
#include "board/combo.h"
#include "board/image_tween.h"
#include "board/item_id.h"
#include "board/scene_instance.h"
#include "engine/canvas.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "engine/sequence.h"
#include "state/game_mode.h"

namespace board {
namespace {

SceneInstance<Shelf> g_instance;

constexpr float kMergeScale = 1.33f;

bool OnTutorialLevel() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  return mode && mode->Level == 0;
}

bool ExtraStar() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  return mode && mode->isExtraStar;
}

}  // namespace

void Shelf::RegisterOperations(engine::OperationTableOf<Shelf>& ops) {
  ops.Add("SetItemList", &Shelf::SetItemList);
  ops.Add("HandleItemChange", &Shelf::HandleItemChange);
  ops.Add("CheckForwardExplode", &Shelf::CheckForwardExplode);
  ops.Add("UnLockChains", &Shelf::UnLockChains);
  ops.Add("AdButtonClick", &Shelf::AdButtonClick);
  ops.Add("SetAdChain", &Shelf::SetAdChain);
}

Shelf* Shelf::Instance() { return g_instance.get(); }

std::vector<Shelf*> AllShelves(engine::World& world) { return world.FindAll<Shelf>(); }

void AddSortingOrder(engine::Object& slot, int delta) {
  if (auto* c = slot.GetComponent<engine::Canvas>()) c->sortingOrder += delta;
}

void SetSortingOrder(engine::Object& slot, int order) {
  if (auto* c = slot.GetComponent<engine::Canvas>()) c->sortingOrder = order;
}

void Shelf::OnCreate() { g_instance.Offer(*this); }

void Shelf::OnFirstFrame() {
  // Found before the refresh, because the refresh may start a clear, which uses combo_ for its
  // cubes and coins.
  combo_ = GetWorld().Find("Combo");
  HandleItemChange(true);
  // This must follow the refresh, since DrawSlots writes the slot tags and would undo the Untagged
  // set here.
  if (IsClosed()) {
    for (auto& img : First6Sprite) {
      if (auto* i = img.get()) {
        i->raycastTarget = false;
        i->GetObject().SetTag("Untagged");
      }
    }
    GetObject().SetTag("ChainShelf");
  }
  StartRoutine(WarmHorizontal());
  if (engine::Object* slot0 = First6SpriteGO[0].get()) {
    AddSortingOrder(*slot0, 1);
    AddSortingOrder(*slot0, -1);
  }
}

engine::Routine Shelf::WarmHorizontal() {
  co_await engine::NextFrame();
  auto* layout = FrontPanel ? FrontPanel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (layout) layout->SetEnabled(false);
  co_await engine::NextFrame();
  if ((layout = FrontPanel ? FrontPanel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)) {
    layout->SetEnabled(true);
  }
}

bool Shelf::IsTutorialLevel() const { return OnTutorialLevel(); }

void Shelf::HandleItemChange(bool isCheck) { items_.HandleItemChange(isCheck, *this); }
void Shelf::CheckForwardExplode() { items_.CheckForwardExplode(*this); }
void Shelf::ModifyItem(const ItemEdit& edit, bool isCheck) { items_.ModifyItem(edit, isCheck, *this); }
void Shelf::RemoveItem(int item, bool isCheck, bool isMagnet) { items_.RemoveItem(item, isCheck, isMagnet, *this); }
void Shelf::AddItem(int index, int newValue, bool isCheck) { (void)items_.AddItem(index, newValue, isCheck, *this); }

void Shelf::SetNumbers(const std::vector<int>& items) {
  items_.SetItemList(items);
  for (const auto& changed : OnArrayChanged) changed();
}

void Shelf::ClearItems() {
  items_.AllItemsID().clear();
  for (const auto& changed : OnArrayChanged) changed();
}

engine::Object* Shelf::GetItemVisual(int index) const {
  engine::Object* panel = FrontPanel.get();
  if (!panel || index < 0 || size_t(index) >= panel->ChildCount()) return nullptr;
  return panel->Child(size_t(index));
}

void Shelf::DrawSlots(const SlotViews& slots) {
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::Image* img = First6Sprite[i].get();
    if (!img) continue;
    const SlotView& v = slots[i];
    engine::Object& go = img->GetObject();
    go.SetTag(std::string(TagName(v.tag)));
    img->color = v.color;
    // An empty slot keeps its old picture and is hidden by its transparent color instead.
    if (v.content != SlotContent::Empty && AllSprite && v.kind >= 0 && size_t(v.kind) < AllSprite->size()) {
      img->sprite = (*AllSprite)[size_t(v.kind)];
    }
    // Only back items carry a scale, so a refresh during a merge does not reset the front slots
    // being scaled.
    if (v.scale) go.GetTransform().SetLocalScale({*v.scale, *v.scale, *v.scale});
    if (go.ChildCount() > 1) go.Child(1)->SetActive(v.cube);
  }
}

void Shelf::StartClear() { StartRoutine(Explode()); }
void Shelf::StartRowAdvance() { StartRoutine(MoveForward()); }

void Shelf::CheckFirsLevTutorial() {
  if (!OnTutorialLevel()) return;
  // The tutorial keeps its own stage flags; it is not part of the board yet.
  if (engine::Object* tutorial = GetWorld().Find("TutorialManager")) tutorial->SendMessage("CheckFirsLevTutorial");
}

// Each pending clear runs its own copy of this routine and waits its turn on the busy flag, so
// clears of one shelf never overlap.
engine::Routine Shelf::Explode() {
  while (items_.IsBusy()) co_await engine::NextFrame();
  CheckFirsLevTutorial();
  items_.SetBusy(true);

  engine::Object* s0 = First6SpriteGO[0].get();
  engine::Object* s1 = First6SpriteGO[1].get();
  engine::Object* s2 = First6SpriteGO[2].get();
  auto* layout = FrontPanel ? FrontPanel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  // With a slot missing only the merge animation is skipped; the clear below still removes and
  // pays the row.
  if (s0 && s1 && s2) {
    // The layout group sets the slot positions itself and would work against the move tweens.
    if (layout) layout->SetEnabled(false);
    const engine::Vec3 p = s1->GetTransform().LocalPosition();
    AddSortingOrder(*s0, 1);
    AddSortingOrder(*s2, 1);
    // From equal starting orders, the middle slot ends up above its neighbors, so they slide in
    // behind it. The same amounts are taken off later, which keeps any other change made to the
    // orders meanwhile.
    AddSortingOrder(*s1, 2);
    engine::SequencePtr seq = engine::CreateSequence(GetObject());
    seq->Append(engine::ScaleTo(*s1, kMergeScale, 0.25f));
    seq->Join(engine::LocalMoveTo(*s0, p, 0.1f));
    seq->Join(engine::ScaleTo(*s0, kMergeScale, 0.25f));
    seq->Join(engine::LocalMoveTo(*s2, p, 0.1f));
    seq->Join(engine::ScaleTo(*s2, kMergeScale, 0.25f));
    co_await engine::WaitFor(seq);
    if ((s0 = First6SpriteGO[0].get())) s0->GetTransform().SetLocalScale(engine::Vec3::One());
    if ((s2 = First6SpriteGO[2].get())) s2->GetTransform().SetLocalScale(engine::Vec3::One());
    co_await engine::Seconds(0.01f);
    if ((s0 = First6SpriteGO[0].get())) AddSortingOrder(*s0, -1);
    if ((s2 = First6SpriteGO[2].get())) AddSortingOrder(*s2, -1);
    if ((s1 = First6SpriteGO[1].get())) {
      AddSortingOrder(*s1, -2);
      s1->GetTransform().SetLocalScale(engine::Vec3::One());
    }
    // The outer slots still sit on the middle one; the layout puts them back in their places
    // before the next row is drawn.
    if ((layout = FrontPanel ? FrontPanel->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)) {
      layout->SetEnabled(true);
      layout->Arrange();
    }
  }

  // A row that stopped being a triple since the clear began loses nothing.
  const std::optional<std::array<int, 3>> cleared = items_.FinishClear();
  if (!cleared) {
    HandleItemChange(true);
    items_.SetBusy(false);
    co_return;
  }
  PlayExplode(*this);
  Combo* combo = combo_ ? combo_->GetComponent<Combo>() : nullptr;
  // A triple matches by kind, so the exact ids matter here: two plain items and one cube item make
  // one cube.
  for (int id : *cleared) {
    if (IsCube(id) && combo) combo->MakeCube(GetObject(), nullptr, false);
  }
  // The shelf is still busy, so if the row that moved up is a triple too, its clear starts now but
  // waits until this routine drops the flag.
  HandleItemChange(true);
  UnLockChains();
  // The clear's coins leave before the header counts it, so that the win a
  // last clear makes pays them in its own save.
  if ((combo = combo_ ? combo_->GetComponent<Combo>() : nullptr)) {
    combo->MakeCoin(GetObject(), false, false);
    if (ExtraStar()) combo->MakeCoin(GetObject(), false, false);
    combo->UpdateCombo(combo->Count + 1);
    if (combo->Count >= 2) {
      StartRoutine(Combo::MakeSecCoin(combo->Self(), GetObject().Self(), true, false));
      if (ExtraStar()) StartRoutine(Combo::MakeSecCoin(combo->Self(), GetObject().Self(), true, false));
    }
  }
  if (engine::Object* header = GetWorld().Find("HeaderPanelTriple")) header->SendMessage("ExplodeDetection");
  // Holding the flag for another 0.4 s spaces out chained clears and makes AddItem refuse items
  // meanwhile.
  co_await engine::Seconds(0.4f);
  items_.SetBusy(false);
}

engine::Routine Shelf::MoveForward() {
  if (items_.IsBusy()) co_return;
  items_.SetBusy(true);
  engine::SequencePtr seq = engine::CreateSequence(GetObject());
  for (int i = 3; i < 6; ++i) {
    engine::Object* slot = First6SpriteGO[size_t(i)].get();
    if (!slot) continue;
    if (i == 3) seq->Append(engine::ScaleTo(*slot, 1.0f, 0.01f));
    else seq->Join(engine::ScaleTo(*slot, 1.0f, 0.01f));
  }
  for (int i = 3; i < 6; ++i) {
    engine::Image* img = First6Sprite[size_t(i)].get();
    // An empty slot must stay transparent; tweening it to kDefColor would show its old picture.
    if (!img || size_t(i) >= AllItemsID().size() || IsEmpty(AllItemsID()[size_t(i)])) continue;
    seq->Join(ColorTo(*img, kDefColor, 0.25f));
  }
  // The refill comes before the first wait, since the caller goes on to draw the slots as soon as
  // this routine pauses. Coming after the color loop, it keeps a pulled-up item out of the tweens
  // to full color.
  items_.FillEmpties();
  co_await engine::WaitFor(seq);
  // With 444, 444, 444, 2, 2, 2, 5 the list becomes 2, 2, 2, 5; the refresh then finds a triple,
  // whose clear waits for this routine to end.
  items_.RemoveFrontRow();
  HandleItemChange(true);
  for (int i = 3; i < 6; ++i) {
    engine::Image* img = First6Sprite[size_t(i)].get();
    if (!img || size_t(i) >= AllItemsID().size() || IsEmpty(AllItemsID()[size_t(i)])) continue;
    // The refresh has just drawn the new back row at its final look, so it is hidden here and then
    // grown and faded in.
    img->color = {0, 0, 0, 0};
    engine::Object& go = img->GetObject();
    go.GetTransform().SetLocalScale({0, 0, 0});
    (void)engine::ScaleTo(go, kBackScale, 0.01f);
    (void)ColorTo(*img, kBackColor, 0.14f);
  }
  co_await engine::Seconds(0.1f);
  items_.SetBusy(false);
}

}  // namespace board
