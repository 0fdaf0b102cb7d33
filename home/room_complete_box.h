#pragma once
// The room-complete box inside the upgrade panel: when the last item of a
// room is bought the small box under the panel's background grows, opens on
// a tap of its award button and grants a booster and 10 coins; the purchase
// waits until it is done (UpgradePanel::isRewardGave).
#include <array>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace home {

class UpgradePanel;

class RoomCompleteBox final : public engine::ComponentOf<RoomCompleteBox> {
 public:
  engine::Handle<UpgradePanel> Panel;
  engine::Handle<engine::Object> BoxAward;   // children 0-2 shown when it opens
  engine::Handle<engine::Button> AwardBtn;
  engine::Handle<engine::Object> AwardTXT;
  engine::Sprite OpenBoxSprite, CloseBoxSprite;
  std::array<engine::Sprite, 4> Sprites;  // the boosters by prize
  bool isBoxClicked = false;

  // Starts the box of `panel` (no box: the purchase goes on at once).
  static void Open(UpgradePanel& panel);
  // Started by the purchase that completes the room.
  engine::Routine DoPrizeAnimation();
  // The award button.
  void PrizeClaim();
  engine::Routine Animations();

  // The prize operations, called by name from the panel's FuncNames.
  void AddMagnet();
  void AddMagic();
  void AddFreeze();
  void AddShuffle();
  void AddCoin(int Amount);
  // Calls prize operation `name`; an unknown name is logged and grants nothing.
  void CallFunctionByName(const std::string& name);

  static void RegisterOperations(engine::OperationTableOf<RoomCompleteBox>& ops);
};

}  // namespace home
