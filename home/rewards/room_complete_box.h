#pragma once
// The room-complete box inside the rooms code's upgrade panel: when the last
// item of a room has been bought, the panel sets isRewardGave, plays
// DecorComplete and starts DoPrizeAnimation; the prize (a booster and 10
// coins) is drawn and granted right after the completing purchase's save,
// in the same call, so that closing the game at the box loses nothing; the
// award button (PrizeClaim) reveals it.
// The panel waits until isRewardGave is false again; a PrizeNum other than
// -1 tells it the box has been given. Reset() at each show of the panel.
//
// BuildRoomCompleteBox makes the box's objects under an upgrade panel.
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "home/rewards/prize_giver.h"

namespace home {

class RoomCompleteBox final : public engine::ComponentOf<RoomCompleteBox, PrizeGiver> {
 public:
  static inline const std::vector<int> kTable{0, 1, 2, 3};

  engine::Handle<engine::Image> BoxAward;  // at rest a small icon under BG
  engine::Handle<engine::Button> AwardBtn;
  engine::Handle<engine::Object> AwardTXT, Particles, BG;
  engine::Sprite OpenBoxSprite, CloseBoxSprite;
  engine::Handle<engine::Object> CoinIMG;
  engine::Handle<engine::Image> OptionIMG;
  std::vector<engine::Sprite> Sprites;
  engine::Handle<engine::Canvas> PanelCanvas;  // the upgrade panel's canvas
  engine::Handle<engine::Graphic> PanelImage;  // the upgrade panel's backdrop
  bool isBoxClicked = false;
  bool isRewardGave = false;

  RoomCompleteBox() { coinBonus_ = 10; }

  // The opening, started by the upgrade panel once the room is complete.
  engine::RoutineHandle DoPrizeAnimation();
  // Draws the prize and grants it (each prize operation saves).
  void GrantPrize();
  // The award button; a second press while the reveal runs does nothing.
  void PrizeClaim();
  // PrizeNum back to -1 (each time the upgrade panel is shown).
  void Reset() { PrizeNum = kNoPrize; }

  static void RegisterOperations(engine::OperationTableOf<RoomCompleteBox>& ops);

 private:
  engine::Routine Opening();
  engine::Routine Animations();
  void PutBack();
};

// The box, its award button, caption, pictures and particles under
// `upgradePanel`, resting under `bg`; returns the component (on `upgradePanel`).
RoomCompleteBox& BuildRoomCompleteBox(engine::World& w, engine::Object& upgradePanel, engine::Object& bg);

}  // namespace home
