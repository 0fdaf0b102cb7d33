/*
 * Shows the front entry of a BasketQueue and keeps the pips and the number label in step with it.
 * The queue holds the item list and the counter, and the methods here draw from it. Each removal
 * changes the queue first, then redraws the shown item, then empties one pip and rewrites the
 * number. OnFirstFrame has to run before items are taken, because it starts the counter.
 */
#include "board/basket.h"

#include <string>

#include "board/image_tween.h"
#include "board/shelf.h"
#include "board/spawn_shelfs.h"
#include "engine/label.h"
#include "engine/object_tweens.h"
#include "engine/world.h"

namespace board {

void Basket::RegisterOperations(engine::OperationTableOf<Basket>& ops) {
  ops.Add("SetItemList", &Basket::SetItemList);
  ops.Add("HandleItemChange", &Basket::HandleItemChange);
  ops.Add("RemoveItem", &Basket::RemoveItem);
  ops.Add("MagnetRemoveItem", &Basket::MagnetRemoveItem);
}

engine::Object* Basket::Pips() const {
  engine::Object* bg = GetObject().FindChild("CounterBG");
  return bg && bg->ChildCount() > 0 ? bg->Child(0) : nullptr;
}

void Basket::ShowCounter() {
  engine::Object* bg = GetObject().FindChild("CounterBG");
  if (!bg || bg->ChildCount() < 2) return;
  if (auto* label = bg->Child(1)->GetComponent<engine::Label>()) label->SetText(std::to_string(queue_.Counter()));
}

void Basket::OnFirstFrame() {
  const SpawnShelfs* spawn = SpawnShelfs::Instance();
  const int level = spawn ? spawn->Level : -1;
  // Without a row the first frame ends here: the counter is not started and no item is drawn.
  const auto row = ShelfPosInScreen::LevelRow(level);
  if (!row) return;
  CurrentLevelInfo = *row;
  if (engine::Object* main = GetWorld().FindWithTag("MainShelf")) shelf = main->GetComponent<Shelf>();
  queue_.Start(CurrentLevelInfo.BasketItemCount);
  HandleItemChange();
  if (engine::Object* pips = Pips()) {
    const int hidden = queue_.HiddenPips(int(pips->ChildCount()));
    // Pips go from the far end: 5 pips and a counter of 3 hide children 4 and 3, leaving 0 to 2,
    // which the countdown later returns as 2, 1, 0.
    for (int i = 0; i < hidden; ++i) pips->Child(pips->ChildCount() - 1 - size_t(i))->SetActive(false);
  }
  ShowCounter();
}

void Basket::HandleItemChange() {
  engine::Image* img = MiddleSprite.get();
  const std::optional<ShownItem> shown = queue_.Shown();
  if (!shown) {
    if (img) {
      img->color = {1, 1, 1, 0};
      img->GetObject().SetTag("Untagged");
    }
    if (Cube) Cube->SetActive(false);
    return;
  }
  StartRoutine(Pop());
}

engine::Routine Basket::Pop() {
  const std::optional<ShownItem> shown = queue_.Shown();
  engine::Image* img = MiddleSprite.get();
  if (!shown || !img) co_return;
  const Shelf* s = shelf.get();
  // The cast turns a negative kind into a huge index, so one comparison rejects both ends; the
  // image then keeps its former picture.
  if (s && s->AllSprite && size_t(shown->kind) < s->AllSprite->size()) img->sprite = (*s->AllSprite)[size_t(shown->kind)];
  if (Cube) Cube->SetActive(shown->cube);
  engine::Object& go = img->GetObject();
  go.GetTransform().SetLocalScale({0.3f, 0.1f, 0.1f});
  (void)engine::ScaleTo(go, 1.0f, 0.35f);
  (void)ColorTo(*img, engine::Color{1, 1, 1, 1}, 0.2f);
  // Outlasts both tweens, the longer of which takes 0.35 s.
  co_await engine::Seconds(0.45f);
}

void Basket::EmptyPip(std::optional<int> pip) {
  if (pip) {
    engine::Object* pips = Pips();
    if (pips && *pip >= 0 && size_t(*pip) < pips->ChildCount()) {
      if (auto* img = pips->Child(size_t(*pip))->GetComponent<engine::Image>()) img->SetFillAmount(0);
    }
  }
  ShowCounter();
}

void Basket::RemoveItem() {
  const std::optional<int> pip = queue_.RemoveItem();
  HandleItemChange();
  EmptyPip(pip);
}

void Basket::MagnetRemoveItem(int item) {
  const std::optional<int> pip = queue_.MagnetRemoveItem(item);
  HandleItemChange();
  EmptyPip(pip);
}

engine::Object* Basket::GetItemVisual(int index) const {
  engine::Object* panel = FrontPanel.get();
  // Child 1 exists only from two children up.
  if (index != 0 || !panel || panel->ChildCount() <= 1) return nullptr;
  return panel->Child(1);
}

}  // namespace board
