#pragma once
// Fitting the board to the level canvas: the board area, the piece size and
// where a piece's centre goes for a screen point.
#include "engine/math.h"

namespace board {

struct BoardArea {
  static constexpr float kMaxWidth = 1440;
  static constexpr float kMaxHeight = 3088;

  engine::Vec2 CanvasSize;  // the board area, canvas units, capped at 1440 x 3088
  engine::Vec2 PieceSize;   // every shelf and basket: (width / 3.02, height / 8.5)

  // The board area of a canvas of `canvas` units.
  [[nodiscard]] static BoardArea Fit(engine::Vec2 canvas);

  // The centre for a screen point (fractions from the lower-left corner), kept
  // at least half a piece from every edge.
  [[nodiscard]] engine::Vec2 PlaceCentre(engine::Vec2 point) const;

  // The rectangle of a piece centred at `centre`.
  [[nodiscard]] engine::Rect PieceRect(engine::Vec2 centre) const;
};

}  // namespace board
