#pragma once
// A basket: hands out its queue of items one at a time. Only the first item
// shows and can be dragged; pips and a number count what is left.
//
// Hooks: OnFirstFrame reads the level's row, finds a shelf for the
// pictures, drops empty entries and shows the first item.
#include <vector>

#include "board/basket_queue.h"
#include "board/shelf_pos_in_screen.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace board {

class Shelf;

class Basket final : public engine::ComponentOf<Basket> {
 public:
  static void RegisterOperations(engine::OperationTableOf<Basket>& ops);

  engine::Handle<engine::Object> FrontPanel;  // the shown item is its child 1
  engine::Handle<engine::Object> Cube;        // the shown item's cube mark
  engine::Handle<engine::Image> MiddleSprite;
  ShelfPosInScreen::Vector4Int CurrentLevelInfo{};
  engine::Handle<Shelf> shelf;

  [[nodiscard]] std::vector<int>& AllItemsID() { return queue_.AllItemsID(); }
  [[nodiscard]] const BasketQueue& Queue() const { return queue_; }
  [[nodiscard]] int Counter() const { return queue_.Counter(); }

  void SetItemList(std::vector<int> items) { queue_.SetItemList(std::move(items)); }
  // Shows the current first item again.
  void HandleItemChange();
  // Takes the shown item out.
  void RemoveItem();
  // Takes out the first item of that kind, plain or carrying a cube.
  void MagnetRemoveItem(int item);
  // The shown item's object for index 0, else null.
  [[nodiscard]] engine::Object* GetItemVisual(int index) const;

 private:
  void OnFirstFrame() override;
  engine::Routine Pop();
  void EmptyPip(std::optional<int> pip);
  [[nodiscard]] engine::Object* Pips() const;
  void ShowCounter();

  BasketQueue queue_;
};

}  // namespace board
