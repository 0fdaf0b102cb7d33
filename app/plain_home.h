#pragma once
// The home screen until the real one exists: the level label, the coin and
// heart counts and a play button that enters the level while a heart is
// available. Refreshes whenever it is shown (every return from a level).
// On its first frame it charges a level left by quitting the app, starts
// a home tune and the heart label's tick.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/operations.h"
#include "state/heart_label.h"

namespace app {

class PlainHome final : public engine::ComponentOf<PlainHome> {
 public:
  engine::Handle<engine::Label> LevelTXT, CoinTXT, NoHeartTXT;
  // The heart count and countdown (HeartCountText, HeartTimeText).
  state::HeartLabel Hearts;

  void Refresh();
  // Enters the level when a heart is available, else says there is none.
  void Play();
  // The heart label's tick, every HeartLabel::kTick seconds.
  void TimerHeart();

  static void RegisterOperations(engine::OperationTableOf<PlainHome>& ops);

 private:
  void OnShow() override;
  void OnFirstFrame() override;
};

}  // namespace app
