/*
 * Turns the state of the shelves into a verdict: the caller waits while AnyShelfBusy holds, then
 * passes the count of free front slots to DecideOutOfMoves. Nothing here keeps state.
 */
#include "board/out_of_moves.h"

#include <cassert>

namespace board {

bool AnyShelfBusy(std::span<const BoardShelf> shelves) {
  for (const BoardShelf& s : shelves) {
    assert(s.items && "BoardShelf: give every shelf's items");
    if (s.items && s.items->IsBusy()) return true;
  }
  return false;
}

int CountFreeFrontSlots(std::span<const BoardShelf> shelves) {
  int free = 0;
  for (const BoardShelf& s : shelves) {
    if (s.isMainShelf && s.items) free += s.items->FreeFrontSlots();
  }
  return free;
}

OutOfMovesDecision DecideOutOfMoves(int freeFrontSlots, int level, int shuffles, bool infiniteHearts) {
  if (freeFrontSlots > 0) return {};
  // Tested before the shuffles, so level 3 gets the loss panel even with shuffles owned.
  if (level < kShuffleOfferFirstLevel) return {OutOfMovesAction::LossPanel, !infiniteHearts};
  if (shuffles > 0) return {OutOfMovesAction::ShuffleOffer, false};
  return {OutOfMovesAction::NoEmptyGameOver, false};
}

}  // namespace board
