/*
 * Checks how a canvas is turned into a play area and a piece size, and how relative points become
 * piece centres inside that area. Fit comes first; PlaceCentre and PieceRect then use its result.
 */
#include "board/board_area.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Piece size follows the capped area, not the canvas: 1600 and 1440 wide both give 476.82.
TEST(BoardArea, CapsTheCanvasAndSizesPieces) {
  struct Case {
    engine::Vec2 canvas, area, piece;
  };
  const Case cases[] = {
      {{1600, 3200}, {1440, 3088}, {476.82f, 363.29f}},
      {{1080, 1920}, {1080, 1920}, {357.62f, 225.88f}},
      {{1440, 1000}, {1440, 1000}, {476.82f, 117.65f}},
  };
  for (const Case& c : cases) {
    const BoardArea area = BoardArea::Fit(c.canvas);
    EXPECT_EQ(area.CanvasSize, c.area);
    EXPECT_NEAR(area.PieceSize.x, c.piece.x, 0.01f);
    EXPECT_NEAR(area.PieceSize.y, c.piece.y, 0.01f);
  }
}

TEST(BoardArea, CentresStayHalfAPieceInside) {
  const BoardArea area = BoardArea::Fit({1080, 1920});
  struct Case {
    engine::Vec2 point, want;
  };
  const Case cases[] = {
      {{0.1f, 0.5f}, {178.81f, 960}},    // moved in from the left edge
      {{0.177f, 0.5f}, {191.16f, 960}},  // the catalogue's own left column stays
      {{0.95f, 0.99f}, {901.19f, 1807.06f}},
      {{0.5f, 0.02f}, {540, 112.94f}},
  };
  // For x = 0.95, 0.95 * 1080 = 1026 lies beyond 1080 - 178.81, so the centre is pulled back to
  // 901.19.
  for (const Case& c : cases) {
    const engine::Vec2 got = area.PlaceCentre(c.point);
    EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.point.x;
    EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.point.y;
  }
  const engine::Rect rect = area.PieceRect({540, 960});
  EXPECT_NEAR(rect.x, 540 - 178.81f, 0.01f);
  EXPECT_NEAR(rect.Center().y, 960, 0.01f);
}

}  // namespace
}  // namespace board
