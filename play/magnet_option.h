#pragma once
// The magnet booster: picks one kind (two for the timed extra magnet),
// pulls up to three items of each from wherever they lie on shelves and in
// baskets, and pays for them as for a clear: coins, combo, the cubes it
// pulled, a lock countdown and three items of progress per kind. Runs by
// itself once created and removes itself at the end.
//
// Hooks: OnFirstFrame switches touches and the booster buttons off and
// slides the magnet in, whose clip "Magnet" calls AttachStart; OnDestroy
// lets go of the level unless something else holds it.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "play/booster_kit.h"

namespace play {

class MagnetOption final : public engine::ComponentOf<MagnetOption> {
 public:
  // Items pulled by the running magnet; caps the pull, 0 again when a magnet goes.
  inline static int ItemsCount = 0;
  float AttachSpeed = 250;     // units a second
  float MagnetDuration = 0.5f;  // the move in and the move back
  engine::Vec2 StartPos;
  engine::Handle<engine::Object> combo;
  int cubeCount = 0;
  int numberOfMatchesToTake = 1;
  engine::Handle<engine::Object> Explode;

  // The pull; started by the event of the clip "Magnet".
  engine::Routine AttachStart();
  // Rewards, then the way back and the removal.
  engine::Routine GetBack();

  static void RegisterOperations(engine::OperationTableOf<MagnetOption>& ops);

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void StartAttach();
  void Fly(engine::Object& from, const engine::Sprite& picture);

  int rotation_ = 0;
  std::vector<engine::TweenPtr> flights_;
};

// The kinds the magnet takes: the first `n` kinds seen three times or more
// (fronts of shelves, then every basket entry), else the first `n` seen.
[[nodiscard]] std::vector<int> MagnetKinds(const BoardParts& board, int n);

// The magnet's template (scene data): its picture, clips and glow.
[[nodiscard]] engine::Template MakeMagnetTemplate();

}  // namespace play
