#pragma once
// The profile-picture shop (footer tab 3): avatars for gems, and the coin,
// gem and heart counters with the countdown to the next heart. Buying does
// not choose the avatar; a tap on an owned one (bought or free) does, here
// as on the profile page, and its card shows it is in use.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "home/widgets/heart_counter.h"

namespace home {

// The number a price label shows (Latin or Persian digits); 0 when it shows none.
[[nodiscard]] int ParsePrice(std::string_view text);

class ProfShopPanel final : public engine::ComponentOf<ProfShopPanel> {
 public:
  engine::Handle<engine::Label> CoinText, GemText;
  HeartCounter hearts;  // HeartCountText, HeartTimeText, InfiniteIMG, isEnabled, timeToNextHeart
  // Avatar i at entry i: child 0 price label, 1 shown while for sale, 2 the bought mark,
  // 3 the mark of the avatar in use; each a button.
  std::vector<engine::Handle<engine::Object>> ProfsOG;
  std::vector<engine::Sprite> ProfileIMG;  // the avatar pictures, as the settings page has them

  // Buys an avatar for sale; chooses an owned one.
  void ByProf(int index);
  void CheckProfs();
  void TimerHeart();

  static void RegisterOperations(engine::OperationTableOf<ProfShopPanel>& ops);

 private:
  void OnShow() override;
  void OnFirstFrame() override;
  void MarkBought(engine::Object& avatar);
  void ChooseProf(int index);
  // The in-use mark on the chosen avatar's card alone.
  void MarkInUse();
};

}  // namespace home
