/*
 * Edits a shelf's list and decides what follows from each edit. ModifyItem, RemoveItem and AddItem
 * end in HandleItemChange, which can test the front row, has the host draw the slots and starts an
 * advance when the front is empty. A triple is counted in pendingClears_ and stays in the list
 * until the host's routine calls FinishClear, so its slots are locked until then. The host sets
 * the busy flag, which here only holds back advances and inserts.
 */
#include "board/shelf_items.h"

#include <algorithm>
#include <cassert>

#include "board/item_id.h"

namespace board {
namespace {

constexpr int kEmpty = ShelfPosInScreen::EmptyKey;

// The refill looks at hidden entries 6 to 105: k runs from 1 to 100.
constexpr int kRefillSearchLimit = 99;

// Items match by kind: a cube item matches its plain kind, an empty entry
// only another empty entry.
bool SameKind(int a, int b) { return ItemKind(a) == ItemKind(b); }

void PadTo(std::vector<int>& items, int index) {
  if (items.size() <= size_t(index)) items.resize(size_t(index) + 1, kEmpty);
}

}  // namespace

std::string_view TagName(SlotTag tag) {
  switch (tag) {
    case SlotTag::Untagged: return "Untagged";
    case SlotTag::Empty: return "Empty";
    case SlotTag::Movable: return "Movable";
  }
  return "Untagged";
}

int ShelfItems::EntryAt(size_t index) const {
  return index < items_.size() ? items_[index] : kEmpty;
}

FrontRow ShelfItems::TestFrontRow() const {
  // A list shorter than three gives Nothing even when all its entries are empty, unlike
  // FreeFrontSlots, where missing entries count as empty.
  if (items_.size() < 3 || !SameKind(items_[0], items_[1]) || !SameKind(items_[0], items_[2])) {
    return FrontRow::Nothing;
  }
  return IsEmpty(items_[0]) ? FrontRow::AllEmpty : FrontRow::Triple;
}

bool ShelfItems::HasFrontTriple() const { return TestFrontRow() == FrontRow::Triple; }

bool ShelfItems::NeedsRowAdvance() const {
  return items_.size() >= 3 && IsEmpty(items_[0]) && IsEmpty(items_[1]) && IsEmpty(items_[2]);
}

// The count alone is not enough: if the waiting row is edited so that it no longer matches, its
// items can be picked up again.
bool ShelfItems::IsFrontLockedByClear() const { return pendingClears_ > 0 && HasFrontTriple(); }

bool ShelfItems::CanPickUp(int slot) const {
  return slot >= 0 && slot < 3 && !IsEmpty(EntryAt(size_t(slot))) && !IsFrontLockedByClear();
}

int ShelfItems::FreeFrontSlots() const {
  int free = 0;
  for (size_t i = 0; i < 3; ++i) free += IsEmpty(EntryAt(i)) ? 1 : 0;
  return free;
}

SlotViews ShelfItems::DrawSlots(bool untagFront) const {
  SlotViews views;
  const bool locked = IsFrontLockedByClear();
  for (int i = 0; i < kSlotCount; ++i) {
    SlotView& v = views[size_t(i)];
    const int id = EntryAt(size_t(i));
    if (IsEmpty(id)) continue;  // the default view is the empty slot
    v.kind = ItemKind(id);
    v.cube = IsCube(id);
    if (i < 3) {
      v.content = SlotContent::FrontItem;
      v.color = kDefColor;
      v.tag = locked ? SlotTag::Untagged : SlotTag::Movable;
    } else {
      v.content = SlotContent::BackItem;
      v.color = kBackColor;
      v.tag = SlotTag::Untagged;
      v.scale = kBackScale;
    }
  }
  if (untagFront) {
    for (int i = 0; i < 3; ++i) views[size_t(i)].tag = SlotTag::Untagged;
  }
  return views;
}

void ShelfItems::FillEmpties() {
  if (items_.size() < 7 || !IsEmpty(items_[3]) || !IsEmpty(items_[4]) || !IsEmpty(items_[5])) {
    return;
  }
  size_t found = 6;
  int v = items_[6];
  // k stands for index k + 5, so the first pass looks at entry 7 and the last at 105. The list 1,
  // 2, 444, 444, 444, 444, 444, 444, 9 gives found = 8 and ends as 1, 2, 444, 444, 9.
  for (int k = 1; IsEmpty(v) && k <= kRefillSearchLimit;) {
    ++k;
    if (items_.size() > size_t(k) + 5) {
      found = size_t(k) + 5;
      v = items_[found];
    }
  }
  if (!IsEmpty(v)) {
    // Erasing first does not shift entry 4, since found is at least 6.
    items_.erase(items_.begin() + std::ptrdiff_t(found));
    items_[4] = v;
  }
  while (items_.size() > 3 && IsEmpty(items_.back())) items_.pop_back();
}

void ShelfItems::CheckForwardExplode(ShelfHost& host) {
  switch (TestFrontRow()) {
    case FrontRow::Triple:
      // Counted first, because StartClear may run the routine straight through to FinishClear,
      // which expects a pending clear.
      ++pendingClears_;
      host.StartClear();
      break;
    case FrontRow::AllEmpty:
      if (!isProcessing_) host.StartRowAdvance();
      break;
    case FrontRow::Nothing:
      break;
  }
  FillEmpties();
}

void ShelfItems::HandleItemChange(bool isCheck, ShelfHost& host) {
  // Testing before drawing makes a new triple count as locked, so its slots are drawn Untagged and
  // not Movable.
  if (isCheck) CheckForwardExplode(host);
  host.DrawSlots(DrawSlots(host.IsTutorialLevel()));
  // When the test above already started an advance, the shelf is busy now.
  if (NeedsRowAdvance() && !isProcessing_) host.StartRowAdvance();
}

void ShelfItems::ModifyItem(const ItemEdit& edit, bool isCheck, ShelfHost& host) {
  if (edit.index && *edit.index >= 0) {
    assert(edit.newValue && "ModifyItem: give newValue whenever index is given");
    PadTo(items_, *edit.index);
    if (edit.newValue) items_[size_t(*edit.index)] = *edit.newValue;
  }
  // Both writes come before the single refresh, so a swap inside one shelf is never tested half
  // done.
  if (edit.SecIndex && edit.SecValue) {
    assert(*edit.SecIndex >= 0 && "ModifyItem: SecIndex must be 0 or more");
    if (*edit.SecIndex >= 0) {
      PadTo(items_, *edit.SecIndex);
      items_[size_t(*edit.SecIndex)] = *edit.SecValue;
    }
  }
  HandleItemChange(isCheck, host);
}

void ShelfItems::RemoveItem(int item, bool isCheck, bool isMagnet, ShelfHost& host) {
  if (isMagnet) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](int id) { return id == item || id == CubeItem(item); });
    assert(it != items_.end() && "RemoveItem: the magnet must name a kind the shelf holds");
    if (it != items_.end()) *it = kEmpty;
    CheckForwardExplode(host);
  } else {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) {
      it = items_.erase(it);
      // Erasing moved the later entries forward by one. Removing 7 from 7, 3, 7, 5 leaves 3, 7, 5
      // and then 3, 444, 5.
      std::replace(it, items_.end(), item, kEmpty);
    }
  }
  HandleItemChange(isCheck, host);
}

bool ShelfItems::AddItem(int index, int newValue, bool isCheck, ShelfHost& host) {
  if (isProcessing_) return false;
  assert(index >= 0 && size_t(index) <= items_.size() && "AddItem: index must lie within the list or at its end");
  if (index < 0 || size_t(index) > items_.size()) return false;
  // Entries from index on move one place back, which can push an item into the next row; an index
  // equal to the size appends.
  items_.insert(items_.begin() + index, newValue);
  HandleItemChange(isCheck, host);
  return true;
}

void ShelfItems::RemoveFrontRow() {
  items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(std::min<size_t>(3, items_.size())));
}

std::optional<std::array<int, 3>> ShelfItems::FinishClear() {
  assert(pendingClears_ > 0 && "FinishClear: call once per clear that CheckForwardExplode started");
  if (pendingClears_ > 0) --pendingClears_;
  if (!HasFrontTriple()) return std::nullopt;
  // Copied before the removal with the cube ids intact, so the caller can tell which items were
  // cubes.
  std::array<int, 3> triple{items_[0], items_[1], items_[2]};
  RemoveFrontRow();
  return triple;
}

}  // namespace board
