#pragma once
// The hand-made boards: the tutorial board of level 0 and the layouts of
// catalogue levels 1 to 9.
#include <vector>

#include "board/item_id.h"

namespace board {

// Entry L - 1 holds level L's shelf lists in shelf order, each front first.
// Built afresh on every call: the shelves take the lists and change them.
[[nodiscard]] std::vector<std::vector<ItemList>> FirstTenIndexes();

// The four tutorial shelves of level 0, in shelf order; built afresh too.
[[nodiscard]] std::vector<ItemList> FirstLevelLists();

}  // namespace board
