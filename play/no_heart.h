#pragma once
// NoHeart: the no-heart panel's countdown to the next heart, ticking every
// second from its first frame. When the count runs out the panel leaves:
// home from a level, or closed at home. It leaves once: the tick stops then.
// A heart clock that has only just begun its step keeps the panel open.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"

namespace play {

class NoHeart final : public engine::ComponentOf<NoHeart> {
 public:
  float timeToNextHeart = -1;
  engine::Handle<engine::Label> HeartTimeText;

  void TimerTick();

  static void RegisterOperations(engine::OperationTableOf<NoHeart>& ops);

 private:
  void OnFirstFrame() override;
};

}  // namespace play
