#pragma once
// The look chooser: the three look icons of one style-able item; a tapped
// look is revealed on the item in the room, and confirm keeps it.
//   purchase mode (isFirst): confirm charges NeddedGem, counts the purchase,
//     records the look and brings the home screen back; there is no close.
//   restyle mode: free; confirm records the new look, close puts the look
//     shown at opening back; both return to the item markers.
// Confirm, close and the look buttons go off as soon as a confirm or a
// close starts, so one purchase is charged once.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "home/rooms/room_ops.h"

namespace home {

class StyleController final : public engine::ComponentOf<StyleController> {
 public:
  static engine::Handle<StyleController> Instance;
  // Item name to the icons of its looks 0, 1, 2 in HallIcones; 87 rows.
  [[nodiscard]] static const std::map<std::string, std::array<int, 3>, std::less<>>& StyleIconsData();

  std::array<engine::Handle<engine::Button>, 3> buttons;  // child 1 of each: its selection mark
  engine::Handle<engine::Object> UpgradeItem;
  int NeddedGem = 0;
  engine::Handle<engine::Object> ThemePanel;  // this object, with "ThemePanel" and "ThemePanel 2"
  engine::Handle<engine::Button> CheckButton;
  engine::Handle<engine::Button> CloseButton;
  engine::Handle<engine::Object> IndicatorPanel;
  std::array<engine::Handle<engine::Image>, 3> IconsImage;
  std::vector<engine::Sprite> HallIcones;
  // Paints HallIcones on first use when set.
  std::function<std::vector<engine::Sprite>()> HallIconesSource;
  engine::Handle<engine::Object> MainPanel;
  engine::Handle<engine::Object> UpgradePanel;
  engine::Handle<engine::Object> roomPanel;
  EdgeGroups Edges;
  engine::Handle<engine::Object> FirstThemeTutorial;
  engine::Handle<engine::Object> FirstAgreeTutorial;
  bool isFirst = false;
  // The purchase being confirmed was already paid and counted (the one that
  // completed the room, saved before its box): confirm only records the look.
  bool isPaid = false;
  int UpgradeItemIndex = -1;
  int LastUpgradeIndex = -1;
  // The home screen's room-complete test.
  std::function<void()> CheckDecorUpgrades;

  void ChangeUpgrade(int index);
  void AgreeTheme();
  void DisagreeTheme();
  void StyleIcones();
  void CheckEnableTheme();
  void DisableButtons();
  void TakeAshot();
  engine::Routine Change(int index);
  engine::Routine AgreeUpgrades(bool isFirst);
  engine::Routine PlayTutorial();

  static void RegisterOperations(engine::OperationTableOf<StyleController>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  // Every look's parts hidden, or look `index`'s shown, on UpgradeItem.
  void SetLook(int index, bool active);
  void SetChooserButtons(bool interactable);
  void ReturnToMarkers();

  bool closing_ = false;  // a confirm or a close has started
};

}  // namespace home
