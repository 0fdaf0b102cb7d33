#pragma once
// The win sequence's panels and effects, as templates for HeaderUITriple:
// - congratulation panel: a backdrop whose child 0 is the praise, shown
//   opaque white.
// - award panel: child 0 the star bar (child 1 the bar, child 4 the count
//   "n/target"; clips "PogressAnim", "ProgressAnim2"), child 1 the gems
//   (child 1 the icon with "GemBounce", child 2 the count; clip "GemAnim"),
//   child 2 the gold pile (child 0 its amount; clips "CubeAnim",
//   "CubeAnim2"), child 3 where the gem flies from. 0 to 2 start hidden.
// - the star burst over each finish-panel star.
#include <string>

#include "engine/animation_clip.h"
#include "engine/object.h"
#include "engine/world.h"

namespace play {

[[nodiscard]] engine::Template MakeCongratsPanel();
[[nodiscard]] engine::Template MakeAwardPanel();
[[nodiscard]] engine::Template MakeStarBurst();

// A clip that scales its object in from `from` with a small overshoot.
[[nodiscard]] engine::AnimationClip PopIn(std::string name, float from, float seconds);
// A clip that pulses its object's scale to `peak` and back.
[[nodiscard]] engine::AnimationClip Pulse(std::string name, float peak, float seconds);

}  // namespace play
