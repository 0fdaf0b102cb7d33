#pragma once
// The shop tab's header (object "ShopPanel"): coins, gems, hearts and the
// countdown to the next heart, refreshed whenever it is shown and after a grant.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/scroll_list.h"
#include "home/widgets/heart_counter.h"

namespace home {

inline constexpr const char* kShopPanelName = "ShopPanel";

// The rows of the pack list: the bundles (the packs that sell gems) at the
// top, the coin packs below them.
enum class PackRow { Gems, Coins };

class ShopPanel final : public engine::ComponentOf<ShopPanel> {
 public:
  engine::Handle<engine::Label> CoinText, GemText;
  HeartCounter hearts;  // HeartCountText, HeartTimeText, InfiniteIMG, isEnabled, timeToNextHeart
  engine::Handle<engine::ScrollList> Packs;

  void UpdateShopPanel();
  // Scrolls the pack list to the row that sells `row`.
  void ShowPacks(PackRow row);
  void TimerHeart();

  static void RegisterOperations(engine::OperationTableOf<ShopPanel>& ops);

 private:
  void OnShow() override { UpdateShopPanel(); }
  void OnFirstFrame() override;
};

}  // namespace home
