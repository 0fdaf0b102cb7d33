/*
 * Sizes the board and its pieces from the canvas and keeps piece centres inside the board.
 */
#include "board/board_area.h"

#include <algorithm>

namespace board {
namespace {

// The low edge is tested first and wins when both limits clash.
float KeepInside(float wanted, float half, float size) {
  if (half > wanted) return half;
  if (wanted > size - half) return size - half;
  return wanted;
}

}  // namespace

BoardArea BoardArea::Fit(engine::Vec2 canvas) {
  BoardArea area;
  area.CanvasSize = {std::min(canvas.x, kMaxWidth), std::min(canvas.y, kMaxHeight)};
  area.PieceSize = {area.CanvasSize.x / 3.02f, area.CanvasSize.y / 8.5f};
  return area;
}

engine::Vec2 BoardArea::PlaceCentre(engine::Vec2 point) const {
  const engine::Vec2 half = PieceSize / 2;
  // With a width of 1440 a piece is about 476.8 wide, so x 0.1 gives 144 and is pushed to 238.4.
  return {KeepInside(CanvasSize.x * point.x, half.x, CanvasSize.x),
          KeepInside(CanvasSize.y * point.y, half.y, CanvasSize.y)};
}

engine::Rect BoardArea::PieceRect(engine::Vec2 centre) const {
  return {centre.x - PieceSize.x / 2, centre.y - PieceSize.y / 2, PieceSize.x, PieceSize.y};
}

}  // namespace board
