#pragma once
// Item ids shared by shelves, baskets and the generator: a kind k, 444 for an
// empty entry, or k * 1000 + 666 for an item of kind k that carries a cube.
// Items compare by kind.
#include <vector>

#include "board/shelf_pos_in_screen.h"

namespace board {

// One shelf's or basket's item list, front first.
using ItemList = std::vector<int>;

[[nodiscard]] constexpr bool IsCube(int id) { return id >= 0 && id % 1000 == ShelfPosInScreen::CubeKey; }

// The kind an id counts as; an empty entry is its own kind, 444.
[[nodiscard]] constexpr int ItemKind(int id) { return IsCube(id) ? id / 1000 : id; }

[[nodiscard]] constexpr bool IsEmpty(int id) { return id == ShelfPosInScreen::EmptyKey; }

[[nodiscard]] constexpr int CubeItem(int kind) { return kind * 1000 + ShelfPosInScreen::CubeKey; }

}  // namespace board
