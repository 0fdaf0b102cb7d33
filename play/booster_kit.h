#pragma once
// Small pieces shared by the booster bar, the purchase panel and the four
// boosters: child lookups of the button layout, sounds, the board's shelves
// and baskets in lookup order, the kind tallies, and who holds the level.
#include <string_view>
#include <vector>

#include "board/basket.h"
#include "board/shelf.h"
#include "engine/object.h"
#include "engine/world.h"
#include "state/audio_names.h"

namespace play {

inline constexpr const char* kLevelCanvas = "MainCanvasTriple";
inline constexpr const char* kFooterName = "FooterPanel";
inline constexpr const char* kFrozenName = "FrozenIMG(Clone)";
inline constexpr const char* kOptionTag = "OptionBTN";

// Children of a booster button.
enum BoosterChild : size_t { kIcon = 0, kBuyBadge = 1, kCountBadge = 2, kLock = 3, kWandHint = 4, kAdShelfHint = 5 };

// Child `i`, or null when there is none.
[[nodiscard]] engine::Object* ChildAt(const engine::Object* o, size_t i);
// Shows or hides child `i` when it exists.
void ShowChild(const engine::Object* o, size_t i, bool show);
// True when child `i` exists and is shown.
[[nodiscard]] bool ChildShown(const engine::Object* o, size_t i);

// The sound through the player's sound service (nothing without one).
void PlaySound(state::AudioNames sound);
// The button sound "pause_touch".
void ButtonSound();

// Every shelf and every basket of the scene, in lookup order.
struct BoardParts {
  std::vector<board::Shelf*> shelves;
  std::vector<board::Basket*> baskets;
};
[[nodiscard]] BoardParts Board(engine::World& world);

// The kinds on show in first-seen order with their tallies: every shelf's
// front row, then each basket's first entry; empties and `skipKind` left out.
struct KindTally {
  int kind;
  int count;
};
[[nodiscard]] std::vector<KindTally> FrontTally(const BoardParts& board, int skipKind);
// Counts `id` into `tally` as its kind (empties and `skipKind` left out).
void AddToTally(std::vector<KindTally>& tally, int id, int skipKind = -1);
// The up to three kinds seen most often, first seen first among equals.
[[nodiscard]] std::vector<int> TopKinds(std::vector<KindTally> tally, size_t keep = 3);

// True while the level is held by something that is not a booster: a
// panel over the level (they all pause the combo drain; a backdrop on its
// own canvas at order 100 or more counts too) or the win. A booster that
// ends then leaves the flags and buttons to whoever holds the level.
[[nodiscard]] bool LevelHeld(engine::World& world);
// True while a magnet, magic wand or shuffle runs.
[[nodiscard]] bool BoardBoosterRunning(engine::World& world);

// Switches the automatic arrangement of a panel's children off or on
// (on arranges them at once); nothing for a panel without one.
void SetArrangement(engine::Object* panel, bool on);

// The common start of the magnet, the wand and the shuffle: touches and the
// booster buttons off, the idle hint ended.
void StartBoardBooster(engine::World& world);
// The common end of the magnet, the wand and the shuffle: unless the level
// is held, touches back on, the level timer's pause cleared, and the
// booster buttons on again (which keeps a running freeze's stop).
void EndBoardBooster(engine::World& world);

}  // namespace play
