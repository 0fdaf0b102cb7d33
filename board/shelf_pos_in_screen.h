#pragma once
// The level catalogue: one row and one position string per catalogue level,
// and the shared list of screen points the strings index. Compiled in, never
// written.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace board {

struct ShelfPosInScreen {
  // One catalogue row; readers copy it.
  struct Vector4Int {
    int UniItem = 0;          // item kinds, three items each
    int ShelfCount = 0;       // regular shelves, locked ones included
    float Difficulty = 1;     // picks the placement pattern, whole numbers 1 to 7
    int EmptySpace = 0;       // empties added near the shelf fronts
    int TimeRe = 0;           // time limit, seconds
    int Basket = 0;           // baskets
    int LockShelf = 0;        // locks go among the first LockShelf shelves
    int BasketItemCount = 0;  // items in each basket
    int AdShelf = 0;          // paid shelves
    int Cube = 0;             // items that carry a cube
  };

  static constexpr int EmptyKey = 444;
  static constexpr int CubeKey = 666;
  static constexpr int LevelCount = 170;
  static constexpr int LocationCount = 308;

  // Index = catalogue level (0 to 169). Static storage; valid for the whole run.
  [[nodiscard]] static std::span<const Vector4Int> LevelInfo();
  // The row of catalogue level `level`; nothing outside 0 to 169.
  [[nodiscard]] static std::optional<Vector4Int> LevelRow(int level);
  [[nodiscard]] static std::span<const std::string_view> ShelfPos();
  // Screen points: fractions of the board area from its lower-left corner.
  [[nodiscard]] static std::span<const engine::Vec2> ShelfsLocation();

  // The point at `index`; nothing (and one logged error) outside 0 to 307.
  [[nodiscard]] static std::optional<engine::Vec2> GetShelfLocation(int index);

  // The decimal tokens of a position string split on "-"; a token that is not
  // a number comes back as -1, which GetShelfLocation refuses.
  [[nodiscard]] static std::vector<int> ParseTokens(std::string_view positions);

  ShelfPosInScreen() = delete;
};

}  // namespace board
