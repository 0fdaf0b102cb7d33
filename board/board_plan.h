#pragma once
// The generator's result: a plain description of one board, with no scene
// objects. The level scene's SpawnShelfs component creates the pieces from it
// in this order: baskets, regular shelves, paid shelves; it sends each basket
// and each regular shelf its `items` by "SetItemList" (the receiver takes the
// list), switches on the chain lock of a locked shelf, and calls SetAdChain on
// each paid shelf. On catalogue level 0 the four shelves, in order, also go to
// the tutorial manager's shelf list.
#include <vector>

#include "board/item_id.h"
#include "engine/math.h"

namespace board {

// Where one piece stands: its position token and its centre on the board area
// (canvas units, from the board area's lower-left corner).
struct PiecePlace {
  int Token = 0;
  engine::Vec2 Center;
  engine::Rect Rect;  // PieceSize around Center
};

struct ShelfPlan {
  ItemList Items;
  bool Locked = false;
  PiecePlace Place;
};

struct PaidShelfPlan {
  PiecePlace Place;
};

struct BasketPlan {
  ItemList Items;
  PiecePlace Place;
};

struct BoardPlan {
  int CatalogueLevel = 0;
  engine::Vec2 CanvasSize;  // the board area
  engine::Vec2 PieceSize;
  std::vector<BasketPlan> Baskets;  // in creation order
  std::vector<ShelfPlan> Shelves;   // regular shelves, shelf index order
  std::vector<PaidShelfPlan> PaidShelves;
  // Level 0: the shelves are handed to the tutorial, which unlocks every move.
  bool IsTutorialBoard = false;
};

}  // namespace board
