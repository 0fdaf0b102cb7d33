#pragma once
// The out-of-moves decision after a release: once every shelf is idle, a
// board whose open shelves have no empty front slot left ends or pauses the
// level, by level.
#include <span>

#include "board/shelf_items.h"

namespace board {

// The check waits until no shelf is busy, then this long, then this many
// frame times before it counts.
inline constexpr float kOutOfMovesSettleSeconds = 0.1f;
inline constexpr int kOutOfMovesCountFrames = 20;
// From this level on a full board offers a shuffle instead of a loss panel.
inline constexpr int kShuffleOfferFirstLevel = 4;

// One shelf of the scene as the check sees it; valid for one call.
struct BoardShelf {
  const ShelfItems* items = nullptr;
  bool isMainShelf = false;  // open; locked and paid shelves do not count
};

// Any shelf of the scene, whatever its tag, is busy.
[[nodiscard]] bool AnyShelfBusy(std::span<const BoardShelf> shelves);
// Empty or missing front entries of the open shelves (baskets never count).
[[nodiscard]] int CountFreeFrontSlots(std::span<const BoardShelf> shelves);

enum class OutOfMovesAction {
  None,             // a free front slot is left
  LossPanel,        // levels 0-3: the board's own loss panel
  ShuffleOffer,     // a shuffle is owned: offer it
  NoEmptyGameOver,  // the board-full panel
};

struct OutOfMovesDecision {
  OutOfMovesAction action = OutOfMovesAction::None;
  bool loseHeart = false;  // one heart, never below 0
  bool operator==(const OutOfMovesDecision&) const = default;
};

[[nodiscard]] OutOfMovesDecision DecideOutOfMoves(int freeFrontSlots, int level, int shuffles,
                                                  bool infiniteHearts);

}  // namespace board
