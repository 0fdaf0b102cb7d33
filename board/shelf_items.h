#pragma once
// The item list of one shelf and every rule that edits it, free of any scene.
// The list is read in rows of three: entries 0-2 are the front row (slots
// 0-2), 3-5 the back row (slots 3-5), the rest hidden. An entry beyond the end
// counts as empty wherever slots are drawn or counted.
//
// The Shelf component owns one ShelfItems and implements ShelfHost; the
// operations call the host back at the exact point where the shelf starts a
// routine, because a started routine runs its first steps at once (a row
// advance refills the back row before the caller goes on).
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace board {

enum class SlotTag { Untagged, Empty, Movable };

// "Untagged", "Empty" or "Movable": the tag names the moves look for.
[[nodiscard]] std::string_view TagName(SlotTag tag);

inline constexpr engine::Color kTransparentColor{1, 1, 1, 0};
inline constexpr engine::Color kDefColor{1, 1, 1, 1};
inline constexpr engine::Color kBackColor = engine::Color32{76, 76, 76, 204}.ToColor();
inline constexpr float kBackScale = 0.95f;

enum class SlotContent { Empty, FrontItem, BackItem };

// How one of the six slots is drawn after a refresh.
struct SlotView {
  SlotContent content = SlotContent::Empty;
  int kind = -1;                 // picture index; an empty slot keeps its picture (-1)
  bool cube = false;             // the cube mark is shown
  SlotTag tag = SlotTag::Empty;
  engine::Color color = kTransparentColor;
  std::optional<float> scale;    // set for back items only; other slots keep theirs
};
using SlotViews = std::array<SlotView, 6>;

// What the front-row test found.
enum class FrontRow { Nothing, Triple, AllEmpty };

// The scene side of a shelf, called back during an operation.
class ShelfHost {
 public:
  virtual ~ShelfHost() = default;
  // Start the clear routine; called after the clear is counted as pending.
  virtual void StartClear() = 0;
  // Start the row-advance routine; called only while the shelf is idle, and
  // the routine marks it busy at once (a busy shelf refuses an advance).
  virtual void StartRowAdvance() = 0;
  // Show the six slots as given.
  virtual void DrawSlots(const SlotViews& slots) = 0;
  // True on the guided first level, whose front slots stay untagged.
  [[nodiscard]] virtual bool IsTutorialLevel() const = 0;
};

// Optional pairs of ModifyItem: entry index := newValue, entry SecIndex := SecValue.
struct ItemEdit {
  std::optional<int> index = std::nullopt;
  std::optional<int> newValue = std::nullopt;
  std::optional<int> SecIndex = std::nullopt;
  std::optional<int> SecValue = std::nullopt;
};

class ShelfItems {
 public:
  static constexpr int kSlotCount = 6;

  ShelfItems() = default;
  explicit ShelfItems(std::vector<int> items) : items_(std::move(items)) {}

  // The list itself. Others may write entries in place and then refresh;
  // nobody keeps a reference across an operation, which may replace it.
  [[nodiscard]] std::vector<int>& AllItemsID() { return items_; }
  [[nodiscard]] const std::vector<int>& AllItemsID() const { return items_; }
  // Takes the given list as the shelf's own; no refresh.
  void SetItemList(std::vector<int> items) { items_ = std::move(items); }
  // Entry i, or 444 beyond the end.
  [[nodiscard]] int EntryAt(size_t index) const;

  // Busy: a clear (from its first step on) or a row advance runs.
  [[nodiscard]] bool IsBusy() const { return isProcessing_; }
  void SetBusy(bool busy) { isProcessing_ = busy; }

  [[nodiscard]] FrontRow TestFrontRow() const;
  // Three items of one kind in front (three empties are not a triple).
  [[nodiscard]] bool HasFrontTriple() const;
  // The list holds three or more entries and the first three are empty.
  [[nodiscard]] bool NeedsRowAdvance() const;
  // Clears started whose removal has not come yet.
  [[nodiscard]] int PendingClears() const { return pendingClears_; }
  // Front items of a triple that is waiting for or running its clear cannot
  // be picked up; the drawing leaves them untagged.
  [[nodiscard]] bool IsFrontLockedByClear() const;
  // Slot 0-2 holds an item that may be picked up now.
  [[nodiscard]] bool CanPickUp(int slot) const;
  // Front entries 0-2 that are missing or empty.
  [[nodiscard]] int FreeFrontSlots() const;
  // The six slots as the list stands; untagFront leaves slots 0-2 untagged.
  [[nodiscard]] SlotViews DrawSlots(bool untagFront) const;

  // Back-row refill: when the back row is empty, the first hidden item (up to
  // index 105) moves to the middle back slot; trailing empties are trimmed.
  void FillEmpties();
  // Front-row test, then the back-row refill.
  void CheckForwardExplode(ShelfHost& host);
  // Refresh: optional test, drawing, then a row advance for an empty front.
  void HandleItemChange(bool isCheck, ShelfHost& host);
  // Pads with 444 as needed, writes the given pairs, then refreshes.
  void ModifyItem(const ItemEdit& edit, bool isCheck, ShelfHost& host);
  // isMagnet: the first entry of kind item (plain or cube) becomes 444 in
  // place, then the front test, then a refresh. Otherwise: the first entry
  // equal to item is taken out, further equal entries become 444, refresh.
  void RemoveItem(int item, bool isCheck, bool isMagnet, ShelfHost& host);
  // Inserts and refreshes; does nothing at all while busy. False when nothing changed.
  bool AddItem(int index, int newValue, bool isCheck, ShelfHost& host);

  // The row advance's removal: the first three entries (all when fewer).
  void RemoveFrontRow();
  // The clear's removal; call it once per started clear. Removes and returns
  // the front triple when it still is one, else changes nothing: a row
  // changed since the clear began must not lose entries, and the clear then
  // plays no effects and counts nothing (no cubes, coins, combo or lock).
  [[nodiscard]] std::optional<std::array<int, 3>> FinishClear();

 private:
  std::vector<int> items_;
  bool isProcessing_ = false;
  int pendingClears_ = 0;
};

}  // namespace board
