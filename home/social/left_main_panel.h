#pragma once
// The home screen's left column: two timed gifts. The invitation is ready
// every 8 hours from level 22 on (share sheet, then the invitation box), the
// fortune wheel every 6 hours from level 29 on. Each button's label counts
// down and turns into its ready word when the gift is due; the button acts
// only while the label shows that word.
//
// The countdowns tick every 0.1 s while the column is shown; each show
// recomputes them from the stored times, so a column hidden during a level
// or in the background shows the true time when it comes back.
#include <array>

#include "engine/button.h"
#include "engine/clip_player.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/wall_clock.h"
#include "engine/world.h"

namespace home {

inline constexpr float kInviteCooldown = 28800;  // seconds
inline constexpr float kWheelCooldown = 21600;
inline constexpr int kInviteAfterLevel = 21;     // set up from level 22
inline constexpr int kWheelAfterLevel = 28;      // from level 29
inline constexpr const char* kInviteWord = "دعوت";
inline constexpr const char* kWheelWord = "گردونه شانس";

// Seconds to a gift kept in the player state as `got` and its cooldown's
// start `since`: the cooldown when it is ready; 0 once the cooldown has
// passed (then `got` is set); else the whole seconds left, with `since`
// moved to the start of the cooldown running now. Saves what it changes.
float GiftSecondsLeft(bool& got, engine::DateTime& since, float cooldown);
// "hh:mm:ss" of a countdown, or empty when nothing is left to show.
[[nodiscard]] std::string CountdownText(float seconds);

class LeftMainPanel final : public engine::ComponentOf<LeftMainPanel> {
 public:
  // The first one created.
  static engine::Handle<LeftMainPanel> instance;

  engine::Handle<engine::Button> SecBTN, ThirdBTN;
  engine::Handle<engine::Label> SecText, ThirdText;
  engine::Template InviteFriendPanel, FortuneWheelPanel;
  engine::Handle<engine::Object> inviteBoxPanel;
  engine::Handle<engine::Object> MainPanel;  // hidden while the wheel is open
  std::array<engine::Handle<engine::ClipPlayer>, 2> externalsAnimations;
  float timeToNextInvite = 0;
  float timeToNextFortuneWh = 0;

  void InviteFriend();
  void fortuneWheel();
  void TimerInvite();
  void TimerFortuneWh();
  int UpdateSecBTN();
  int UpdateThirdBTN();
  void RandomizeAnimations();
  // Every active button of the loaded scenes, without exception.
  void EnableDisableBTNS(bool Condition);

  static void RegisterOperations(engine::OperationTableOf<LeftMainPanel>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  engine::Object* OpenGift(engine::Button* button, const engine::Template& popup);
};

}  // namespace home
