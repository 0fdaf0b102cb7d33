/*
 * Keeps a basket's items in order beside a separate countdown. Both removals work on the list and
 * then call CountDown, whose result is the pip to empty.
 */
#include "board/basket_queue.h"

#include <algorithm>
#include <cassert>

#include "board/item_id.h"

namespace board {

void BasketQueue::Start(int basketItemCount) {
  counter_ = basketItemCount;
  // Dropping empties leaves the counter alone, since it follows the level's row.
  std::erase(items_, ShelfPosInScreen::EmptyKey);
}

std::optional<ShownItem> BasketQueue::Shown() const {
  if (items_.empty()) return std::nullopt;
  return ShownItem{ItemKind(items_.front()), IsCube(items_.front())};
}

int BasketQueue::HiddenPips(int pipCount) const { return std::max(0, pipCount - counter_); }

std::optional<int> BasketQueue::RemoveItem() {
  if (!items_.empty()) items_.erase(items_.begin());
  return CountDown();
}

std::optional<int> BasketQueue::MagnetRemoveItem(int kind) {
  if (!items_.empty()) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](int id) { return id == kind || id == CubeItem(kind); });
    assert(it != items_.end() && "MagnetRemoveItem: name a kind that the basket holds");
    if (it != items_.end()) items_.erase(it);
  }
  return CountDown();
}

std::optional<int> BasketQueue::CountDown() {
  // A counter at 0 would point at pip -1; callers take items only while one is held.
  assert(counter_ > 0 && "Basket: take items only while the basket holds one");
  if (counter_ <= 0) return std::nullopt;
  // Lowered before it is returned, so the result is a zero-based pip index: a counter of 3 gives
  // pip 2, and a counter of 1 gives pip 0.
  --counter_;
  return counter_;
}

}  // namespace board
