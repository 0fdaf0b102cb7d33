#pragma once
// What play can reach, for every number the player state keeps, and the
// arithmetic that keeps it there: a record read from disk is held to these
// limits before the game sees it, and a grant never carries a number past
// them, so no sum or index on a saved number can overflow or run off a table.
#include <string>
#include <vector>

#include "engine/wall_clock.h"
#include "state/save_data.h"

namespace state {

// Coins, gems, gold, cubes, boosters and extras owned: no play comes near
// it, and twice it still fits an int.
inline constexpr int kMaxAmount = 1'000'000'000;
// The level, and levels counted from it: a level a minute for two years.
inline constexpr int kMaxLevel = 1'000'000;
// The game's own tables, as far as play fills them.
inline constexpr int kCatalogueLevels = 170;  // the replayed catalogue level is one of them
inline constexpr int kCubeBoxes = 13;         // cube boxes; all claimed is 13
inline constexpr int kStarTargets = 12;       // reward boxes of the star bar; all opened is 12
inline constexpr int kPacksInTurn = 3;        // row packs and level packs, offered in turn
inline constexpr int kBatchRows = 3;          // item offers in one batch
inline constexpr int kLooks = 3;              // looks of a style-able room item
// Rooms, items bought in a room and profile pictures come from scene data,
// far fewer than this; the screens check the index against their lists.
inline constexpr int kMaxSceneIndex = 999;
// The longest durations the game grants, in seconds.
inline constexpr float kExtraMagnetSeconds = 900;
inline constexpr float kExtraTimeSeconds = 900;
inline constexpr float kMaxUnlimitedHeartSeconds = 86400;  // the longest pack

// Every member outside what play can reach is read as missing (its
// new-record default), and a collection entry outside it is dropped, each
// with a warning naming it; a collection longer than any player's keeps its
// first entries. The load holds a level below 0 and the heart count itself
// (to 0, and within 0 to 5), and date-times in the future. Returns the
// warnings, worded as the reader words its own.
[[nodiscard]] std::vector<std::string> HoldToLimits(SaveData& record);

// `value` raised by `amount` (or lowered, for a negative one), held within
// 0 and `max`: a grant never wraps or passes the limit a reader keeps.
[[nodiscard]] int AddWithin(int value, int amount, int max = kMaxAmount);
void Grant(int& field, int amount, int max = kMaxAmount);

// Seconds from `start` to `now`, never below 0: a start in the future (the
// clock was set back) is moved to now first, so that it neither locks nor
// stretches what counts from it.
[[nodiscard]] double SecondsSinceHeld(engine::DateTime& start, const engine::DateTime& now);

}  // namespace state
