#pragma once
// NoExtraShuffle: the shuffle offer the board shows when no front slot is
// free and a shuffle is owned (level 4 on). A hidden child of the level
// canvas, shown and hidden, never created. The booster bar's shuffle button,
// drawn above the offer's dim, takes it; declining costs a heart and opens
// the final game-over panel.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace play {

class NoExtraShuffle final : public engine::ComponentOf<NoExtraShuffle> {
 public:
  engine::Handle<engine::Object> ShuffleBTN;  // looked up by name when unset
  engine::Handle<engine::Object> HandImg;
  engine::Template GameOverPanel;

  void ClosePanel();

  static void RegisterOperations(engine::OperationTableOf<NoExtraShuffle>& ops);

 private:
  void OnShow() override;
  void OnHide() override;
  engine::Object* Shuffle();
};

// The offer under the level canvas, hidden.
NoExtraShuffle& CreateShuffleOffer(engine::World& world, engine::Object& canvas);

}  // namespace play
