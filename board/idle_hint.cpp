/*
 * Tallies the kind of each visible item, shelves first and then baskets, and returns the kind with
 * the highest tally once it reaches three.
 */
#include "board/idle_hint.h"

#include <utility>
#include <vector>

#include "board/item_id.h"

namespace board {

std::optional<int> HintKind(std::span<const BoardShelf> shelves,
                            std::span<const BasketQueue* const> baskets) {
  // Kinds in the order first counted, with their counts.
  std::vector<std::pair<int, int>> counts;
  auto count = [&](int id) {
    if (IsEmpty(id)) return;
    const int kind = ItemKind(id);
    for (auto& [k, n] : counts) {
      if (k == kind) {
        ++n;
        return;
      }
    }
    counts.emplace_back(kind, 1);
  };
  for (const BoardShelf& s : shelves) {
    if (!s.isMainShelf || !s.items) continue;
    for (size_t i = 0; i < 3; ++i) count(s.items->EntryAt(i));
  }
  for (const BasketQueue* b : baskets) {
    if (b && !b->AllItemsID().empty()) count(b->AllItemsID().front());
  }
  const std::pair<int, int>* best = nullptr;
  for (const auto& c : counts) {
    // The strict comparison keeps the earlier entry on a tie: with the counts {7, 3} and {2, 3}
    // the answer is 7.
    if (!best || c.second > best->second) best = &c;
  }
  if (!best || best->second < 3) return std::nullopt;
  return best->first;
}

}  // namespace board
