#pragma once
// The room screens of the home scene, authored in code: the upgrade panel,
// the look chooser, the item markers with the room view's two buttons, and
// the catalogue tab with a card per room. The home scene builder makes them
// with one call and hands over its own objects.
#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"
#include "home/rooms/room_ops.h"

namespace home {

class UpgradePanel;
class StyleController;
class IndicatorController;
class CatalogPanel;

// What the home screen lends the room screens.
struct RoomScreenHooks {
  engine::Object* canvas = nullptr;         // "DecorMainCanvas"
  // The footer's tab 1 object, which then carries the catalogue; null: a
  // catalogue object of its own under the canvas.
  engine::Object* catalogueParent = nullptr;
  engine::Handle<engine::Object> MainPanel;
  EdgeGroups Edges;
  engine::Handle<engine::Object> RoomPanel;  // null: an empty one is made
  engine::Handle<engine::Object> MainFooter;
  std::vector<engine::Handle<engine::Button>> FooterBTN;
  std::function<void(int)> ChooseNewPanel;
  std::function<void()> CheckDecorUpgrades;
  std::function<void()> OpenGemOffer;
  std::function<void(UpgradePanel&)> DoPrizeAnimation;
  std::function<void()> RefreshCounters;  // the home screen's coin, gem and heart labels
};

struct RoomScreens {
  UpgradePanel* upgrade = nullptr;      // object "UpgradePanel", hidden
  StyleController* chooser = nullptr;   // object "ThemePanel", hidden
  IndicatorController* markers = nullptr;  // object "IndicatorPanel", hidden
  CatalogPanel* catalogue = nullptr;    // object "CatalogPanel", hidden
  engine::Object* roomPanel = nullptr;
};

RoomScreens BuildRoomScreens(engine::World& world, const RoomScreenHooks& hooks);

// The default of UpgradePanel::DoPrizeAnimation: opens the room-complete box
// on `panel` and holds the purchase (isRewardGave) until the box is done,
// then hands its PrizeNum to the panel. No box: the purchase goes on at once.
void OpenRoomCompleteBox(UpgradePanel& panel);

struct HomeScene;
// Builds the room screens into the home scene and wires them to its home
// panel, edge groups and footer (the home scene builder's one call).
RoomScreens HookRooms(engine::World& world, const HomeScene& scene);

}  // namespace home
