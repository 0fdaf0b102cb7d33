#pragma once
// Shelf: one storage unit of the board. It owns an item list read in rows of
// three (front row draggable, back row dimmed, the rest hidden), redraws its
// six slots after every change, and clears a front triple with its merge,
// rewards and report. The list rules live in ShelfItems; this component is
// their scene side: slots, routines, effects, locks.
//
// Hooks: OnCreate takes Instance when unset; OnFirstFrame finds "Combo",
// refreshes with test, closes a locked shelf's slots and warms the layout.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/shelf_items.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace board {

class Combo;

// Item pictures indexed by kind, shared by every shelf and basket of a board.
using SpriteList = std::shared_ptr<const std::vector<engine::Sprite>>;

class Shelf final : public engine::ComponentOf<Shelf>, public ShelfHost {
 public:
  static void RegisterOperations(engine::OperationTableOf<Shelf>& ops);

  // The first shelf of the running level scene; the magnet counts locks down on it.
  [[nodiscard]] static Shelf* Instance();

  // ---- scene data ---------------------------------------------------------
  engine::Handle<engine::Object> FrontPanel, BackPanel;
  std::array<engine::Handle<engine::Image>, 6> First6Sprite;
  std::array<engine::Handle<engine::Object>, 6> First6SpriteGO;
  SpriteList AllSprite;
  // The lock overlay and its parts.
  engine::Handle<engine::Object> ChainOBJ, ChainNum, LockCh, TopLockCh, BlueLockCh, AdButton;
  engine::Handle<engine::Object> LUpPin, LDownPin, RUpPin, RDownPin;
  engine::Handle<engine::Object> RUpChain, RDownChain, LUpChain, LDownChain;
  // RTopUpCh, RButtomUpCh, LTopUpCh, LButtomUpCh, LButtomUpCh2, LTopDownCh,
  // LTopDownCh2, LButtomDownCh, RTopDownCh, RTopDownCh2, RButtomDownCh.
  std::array<engine::Handle<engine::Object>, 11> ChainPieces;
  engine::Sprite BreakChainBG;
  engine::Template ExplodePS, AshesExplodePS, GlassExplodePS, ChainExplodePS;
  bool isUnlocked = false;

  // ---- the list -----------------------------------------------------------
  [[nodiscard]] std::vector<int>& AllItemsID() { return items_.AllItemsID(); }
  [[nodiscard]] const ShelfItems& Items() const { return items_; }
  [[nodiscard]] bool isProcessing() const { return items_.IsBusy(); }

  // Takes the list as the shelf's own; no refresh until the first frame.
  void SetItemList(std::vector<int> items) { items_.SetItemList(std::move(items)); }
  // Refresh: optional front-row test, drawing, row advance of an empty front.
  void HandleItemChange(bool isCheck);
  void CheckForwardExplode();
  // Writes the given pairs (padding with 444), then refreshes.
  void ModifyItem(const ItemEdit& edit, bool isCheck);
  void RemoveItem(int item, bool isCheck, bool isMagnet);
  // Does nothing while the shelf is busy.
  void AddItem(int index, int newValue, bool isCheck);

  // ---- locks (shelf_lock.cpp) --------------------------------------------
  // Counts down the first locked shelf of the board; this shelf plays the stage.
  void UnLockChains();
  // The pay button: 40 coins open this paid shelf; a second press while it opens is ignored.
  void AdButtonClick();
  // Turns this new shelf into a closed paid shelf.
  void SetAdChain();
  // True while the lock overlay is up.
  [[nodiscard]] bool IsClosed() const;
  // The number on the lock's counter.
  [[nodiscard]] int LockCounter() const;
  void GravityChange(Shelf& source, const std::array<float, 11>& scales);
  // Nothing calls it: every direct child flies off and fades.
  void BreakGlass();

  // For scene bindings (nothing in the game calls them): a copy of the list,
  // replacing it with a copy, emptying it; the last two raise OnArrayChanged.
  std::vector<std::function<void()>> OnArrayChanged;
  [[nodiscard]] std::vector<int> Numbers() const { return items_.AllItemsID(); }
  void SetNumbers(const std::vector<int>& items);
  void ClearItems();

  // Slot image `i`, or null.
  [[nodiscard]] engine::Image* SlotImage(int i) const { return First6Sprite[size_t(i)].get(); }
  // The child of FrontPanel at `index`, or null.
  [[nodiscard]] engine::Object* GetItemVisual(int index) const;

  Shelf() = default;
  Shelf(const Shelf& other) = default;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void StartClear() override;
  void StartRowAdvance() override;
  void DrawSlots(const SlotViews& slots) override;
  [[nodiscard]] bool IsTutorialLevel() const override;

  engine::Routine Explode();
  engine::Routine MoveForward();
  engine::Routine WarmHorizontal();
  engine::Routine ChainAnimator(bool isSelfChain);
  engine::Routine Unlock(engine::Handle<Shelf> target, bool isSelfChain);
  engine::Routine FadeOut(engine::Handle<engine::Image> sprite, float duration);
  void CheckFirsLevTutorial();
  void SetCounter(int value);
  void OpenSlots();
  void CountDownOn(Shelf& lock, bool isSelfChain);

  ShelfItems items_;
  engine::Handle<engine::Object> combo_;
  bool paying_ = false;
};

// The shelf components of the scene's shelves in lookup order.
[[nodiscard]] std::vector<Shelf*> AllShelves(engine::World& world);

// Sets the canvas sorting order of a slot (its own canvas).
void AddSortingOrder(engine::Object& slot, int delta);
void SetSortingOrder(engine::Object& slot, int order);

}  // namespace board
