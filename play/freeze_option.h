#pragma once
// The freeze booster: stops the level timer for 30 s and restyles it while
// it runs; touches stay on, so the player goes on playing. Its object is
// "FrozenIMG(Clone)": while it exists, switching the booster buttons on
// keeps the timer stopped and the freeze button grey.
//
// Hooks: OnFirstFrame greys the freeze button, stops the timer, starts the
// restyle and schedules its own removal in 30 s; OnDestroy undoes its own
// stop and look unless something else holds the level.
#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace play {

class FreezeOption final : public engine::ComponentOf<FreezeOption> {
 public:
  static constexpr float kRunSeconds = 30;

  engine::Handle<engine::Object> TimerbBackgound;  // the header's "TimerBackGround"
  engine::Sprite OLDBackground, NEWBackground;
  std::shared_ptr<engine::Material> GrayMaterial;
  engine::Handle<engine::Object> FreezeBTN;

  engine::Routine Handling();

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void FrozenLook(bool frozen);

  bool frozenLook_ = false;
  engine::Color normalColor_{1, 1, 1, 1};
};

// The freeze's template: an icy overlay named so that its copy is "FrozenIMG(Clone)".
[[nodiscard]] engine::Template MakeFreezeTemplate();

}  // namespace play
