#pragma once
// A reward box panel of the home scene: shown, it opens with a run of clips
// and a prize sound, draws its prize and flies the prize pictures in; its
// claim button grants the prize (in one save with the box's own
// bookkeeping) and the closing routine shows the bursts and hides the panel.
//
// Hooks: OnShow resets the pictures and the claim button and starts the
// opening routine; every show starts over from PrizeNum -1.
#include <vector>

#include "engine/button.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "home/rewards/prize_giver.h"

namespace home {

class RightMainPanel;

class RewardBox : public PrizeGiver {
 public:
  engine::Handle<engine::Image> Box;
  engine::Sprite ClosedSprite, OpenSprite;
  engine::Handle<engine::Button> ClaimBTN;
  engine::Handle<engine::Object> CoinIMG;
  engine::Handle<engine::Label> CoinText;  // none in the progress box
  engine::Handle<engine::Image> OptionIMG;  // none in the invitation box
  std::vector<engine::Sprite> Sprites;     // booster pictures by prize index
  engine::Handle<engine::Object> Panel;    // hidden when the box closes
  engine::Handle<home::RightMainPanel> RightMainPanel;

  // The claim button: grants once per opening, then closes the box.
  void Claim();
  // A button handler that does nothing.
  void MoreClaim() {}
  // True from the claim until the box is shown again.
  [[nodiscard]] bool Claimed() const { return claimed_; }

 protected:
  RewardBox() = default;
  RewardBox(const RewardBox&) = default;

  // Coins alone: the coin picture moves to the middle.
  void RevealCoin(const char* count);
  // A booster and coins: coin picture on the left, booster on the right.
  void RevealBoth(const char* count);
  // The booster alone, in the middle.
  void RevealBooster();
  void Burst(bool prize, int coins) const;
  void PlayOn(const engine::Handle<engine::Object>& o, const char* clip) const;
  [[nodiscard]] engine::Object* Option() const { return OptionIMG ? &OptionIMG->GetObject() : nullptr; }

 private:
  void OnShow() override;
  engine::Routine BoxAnimation();
  // The prize of this box: drawn from its table (-1 for no draw) and shown.
  virtual void MistryBoxPrize() = 0;
  // Grants the prize with the box's own bookkeeping, in one save.
  virtual void Grant() = 0;
  virtual engine::Routine Animations() = 0;

  bool claimed_ = false;
};

}  // namespace home
