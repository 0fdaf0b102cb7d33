#pragma once
// The shuffle booster (also the free shuffle of the board-full continue):
// pairs the open shelves at random and exchanges two items of each shelf
// with two of its partner's in a visible flight, then brings the empty
// front slots back to the level's target and checks for a move. Runs by
// itself once created and removes itself at the end.
//
// Hooks: OnFirstFrame switches touches and the booster buttons off and
// starts ShuffleStart; OnDestroy lets go of the level unless something
// else holds it.
#include <vector>

#include "board/shelf.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace play {

class ShuffleOption final : public engine::ComponentOf<ShuffleOption> {
 public:
  float ShuffleSpeed = 1000;  // units a second
  int IndexA1 = 0, IndexA2 = 0, IndexB1 = 0, IndexB2 = 0;
  int ValA1 = 0, ValA2 = 0, ValB1 = 0, ValB2 = 0;

  engine::Routine ShuffleStart();
  // The open, idle shelf with the most empty entries among its first three
  // (the first of equals); null when none has one.
  [[nodiscard]] board::Shelf* GetLongestList();

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  engine::Routine Exchange(engine::Handle<board::Shelf> a, engine::Handle<board::Shelf> b);
  engine::Routine CorrectEmpties();

  std::vector<engine::Handle<board::Shelf>> shelves_;
  std::vector<engine::TweenPtr> flights_;
};

// The shuffle's template (scene data).
[[nodiscard]] engine::Template MakeShuffleTemplate();

}  // namespace play
