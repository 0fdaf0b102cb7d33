#pragma once
// Which kind the idle hint makes blink: the most frequent kind among the
// items a player can see to drag (open shelves' front rows and the baskets'
// shown items), when at least three of it are there.
#include <optional>
#include <span>

#include "board/basket_queue.h"
#include "board/out_of_moves.h"

namespace board {

// The hint waits this long after the last touch of an item.
inline constexpr float kIdleHintSeconds = 5.0f;

// The kind to blink, none when no kind shows three times. Ties go to the
// kind counted first: shelves in the given order, then baskets.
[[nodiscard]] std::optional<int> HintKind(std::span<const BoardShelf> shelves,
                                          std::span<const BasketQueue* const> baskets);

}  // namespace board
