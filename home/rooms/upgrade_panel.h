#pragma once
// The upgrade panel: the current room's name and progress and the next
// items on offer, at most three at a time. A buy button runs the purchase:
// gems fly to the row, the row closes, the home screen's edges slide away
// and the item appears in the room. A single-look item is paid and recorded
// here; a style-able one goes on to the look chooser, which charges when a
// look is confirmed. The purchase that completes the room is saved before
// the room-complete box opens, so the box comes once.
//
// Hooks: OnShow finds the room, builds the rows and turns the other buttons
// off; OnHide destroys the rows.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "home/rooms/item_info.h"
#include "home/rooms/room_ops.h"
#include "home/rooms/upgrade.h"
#include "state/audio_names.h"

namespace home {

class UpgradePanel final : public engine::ComponentOf<UpgradePanel> {
 public:
  // Item name to icon, shown name and price; 113 rows.
  [[nodiscard]] static const std::map<std::string, ItemInfo, std::less<>>& ItemData();

  // ---- scene references -----------------------------------------------
  engine::Handle<Upgrade> CurrentDecor;
  ItemListRef AllUpgradeItems, UpgradeItems, AllUpgrades;
  // Row: child 0 icon, 1 name, 2 buy button (child 0 price tag with the
  // price label as its child 0, child 1 the bought mark with a default clip).
  engine::Template UpgradeItemPref;
  engine::Handle<engine::Object> ViewPanel;
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Image> Progessbar;
  engine::Handle<engine::Label> ProgessText;
  std::vector<engine::Sprite> UpgradesSprite;
  // Paints UpgradesSprite on first use when set (the pictures cost a moment to make).
  std::function<std::vector<engine::Sprite>()> UpgradesSpriteSource;
  engine::Handle<engine::Object> GemBG;  // child 0: the count label
  engine::Template GemFlight;            // a collectible template
  engine::Template explodeParticle;
  engine::Handle<engine::Object> ThemePanel;  // carries the StyleController
  engine::Handle<engine::Object> RoomPanel;
  engine::Handle<engine::Button> CloseButton;
  engine::Handle<engine::Object> FirstUpgradeTutorial;
  engine::Handle<engine::Object> BG;
  engine::Handle<engine::Object> Particles;
  engine::Handle<engine::Object> MainPanel;
  EdgeGroups Edges;

  // ---- seams to the home screen and the shop ---------------------------
  // The room-complete test of the home screen.
  std::function<void()> CheckDecorUpgrades;
  // Opens the gem offer (as the last child of the home canvas) when gems are short.
  std::function<void()> OpenGemOffer;
  // Starts the room-complete box; it clears isRewardGave once its prize is
  // granted and sets PrizeNum. Unset: no box opens.
  std::function<void(UpgradePanel&)> DoPrizeAnimation;
  // The home screen's counters, which stay in view behind the room-complete box.
  std::function<void()> RefreshCounters;

  // ---- state -----------------------------------------------------------
  bool isSelected = false;
  bool isRewardGave = false;
  engine::Handle<engine::Object> UpgradeItem;
  int PrizeNum = -1;
  // The room-complete box's prize pictures, reset at each show.
  engine::Handle<engine::Object> OptionIMG, CoinIMG;

  // ---- operations ------------------------------------------------------
  void DoUpgrade(const std::string& Name, const std::string& Cost);
  void closePanel();
  void FillPanel();
  void SetPanelItemInfo(engine::Object& Item, const std::string& name);
  void FillUpgradeItem(engine::Object& Item, int SpriteIndex, const std::string& Title, const std::string& name,
                       int Cost);
  static void EnableDisablePanelBTNS(bool Condition);
  static void EnableDisableBTNS(bool Condition);
  engine::Routine PlayUpgrade(std::string Name, int Cost);
  void FindUpdate(engine::Object* Object, int gem);
  engine::Routine BackToMain(engine::Handle<engine::Object> Object, int gem);

  // The row of item `name` under ViewPanel, or null.
  [[nodiscard]] engine::Object* Row(std::string_view name) const;

  static void RegisterOperations(engine::OperationTableOf<UpgradePanel>& ops);

 private:
  void OnShow() override;
  void OnHide() override;
  [[nodiscard]] int ItemCount() const;
  // Charges and records the purchase that completes the room, before its box.
  void SaveCompletingPurchase(const std::string& name, int cost);

  bool completionSaved_ = false;  // the running purchase is already paid
};

}  // namespace home
