#pragma once
// The board generator: lays out and fills the board of one catalogue level.
// It needs no scene: it returns a BoardPlan (board/board_plan.h), and the
// level scene's SpawnShelfs component instantiates the pieces from it. All
// draws come from the global generator (engine/random.h).
//
// The component draws its background picture before calling Build, as the
// level scene's first frame does.
//
// Level 0 is the fixed tutorial board, levels 1 to 9 take their hand-made
// lists, every later level is drawn from its catalogue row with the placement
// pattern its difficulty selects.
#include <optional>
#include <string_view>
#include <vector>

#include "board/board_area.h"
#include "board/board_plan.h"
#include "board/shelf_pos_in_screen.h"

namespace board {

class BoardGenerator {
 public:
  // Fits the board to a canvas of `canvas` units (the level canvas's size).
  explicit BoardGenerator(engine::Vec2 canvas);

  // The board of `catalogueLevel`; nothing (and one logged error) outside 0 to 169.
  [[nodiscard]] std::optional<BoardPlan> Build(int catalogueLevel) const;

  [[nodiscard]] const BoardArea& Area() const { return area_; }

  // The steps of Build, public so that tests can reach each one.

  // The four tutorial shelves of level 0.
  [[nodiscard]] BoardPlan SetFirstLevel() const;
  // The shelf lists of a level from 1 on, before the baskets take their items.
  [[nodiscard]] static std::vector<ItemList> DistributeItems(int catalogueLevel);
  // Baskets (taking their items from `shelves`), locks, and every piece placed.
  [[nodiscard]] BoardPlan PutShelfs(int catalogueLevel, std::vector<ItemList> shelves) const;

  // Index of the first longest list; nothing for no lists.
  [[nodiscard]] static std::optional<size_t> GetLongestList(const std::vector<ItemList>& shelves);
  // Token position of a paid shelf, size - basketCount - 1; nothing (logged)
  // for an empty list or a position off its start.
  [[nodiscard]] static std::optional<int> GetLastPos(const std::vector<int>& tokens, int basketCount);

  // Takes `count` items for the baskets from the longest lists, in order.
  [[nodiscard]] static ItemList TakeBasketPool(std::vector<ItemList>& shelves, int count);

 private:
  [[nodiscard]] BoardPlan EmptyPlan(int catalogueLevel) const;
  [[nodiscard]] PiecePlace Place(int token) const;

  BoardArea area_;
};

}  // namespace board
