#pragma once
// The magic wand booster: turns the up to three kinds seen most often on
// the front rows and basket fronts (other than the level's reference kind)
// into the reference kind, everywhere on the board, keeping cubes, and then
// lets every shelf test its front row. Runs by itself once created and
// removes itself at the end.
//
// Hooks: OnFirstFrame switches touches and the booster buttons off and
// slides the wand in, then starts MagicStart; OnDestroy lets go of the
// level unless something else holds it.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace play {

class MagicWoodOption final : public engine::ComponentOf<MagicWoodOption> {
 public:
  // The level's reference kind; -1 for none. Drawn by the booster bar at
  // level start when -1; every way out of a level and every level start
  // from a panel sets it back to -1 (the pause menu's exit home and the
  // finish panel's next level excepted), so it may carry into the next level.
  inline static int GlobalReferenceID = -1;

  float MagicDuration = 0.2f;  // the move in and the move back
  engine::Template explodeParticle;     // the burst on every animated converted slot
  engine::Template RoundLightParticle;  // the light on every converted front slot
  engine::Vec2 StartPos;
  engine::Template lightning;           // a line (LineController)
  engine::Handle<engine::Object> FirstPos;  // where every line starts
  std::vector<engine::Handle<engine::Object>> Alllightnings;

  engine::Routine MagicStart();
  void BackToStart();

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void Line(engine::Object& target);
  void Light(engine::Object& slot);
  void Sink(engine::Object& slot, std::function<void()> done);

  std::vector<engine::TweenPtr> moves_;
};

// The kinds the wand turns: the up to three kinds seen most often on the
// front rows and basket fronts, the reference kind left out.
[[nodiscard]] std::vector<int> WandKinds(engine::World& world, int referenceKind);

// The wand's template (scene data): its picture, lines, lights and bursts.
[[nodiscard]] engine::Template MakeMagicWoodTemplate();

}  // namespace play
