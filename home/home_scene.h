#pragma once
// The home scene "DecorScene", authored in code: the canvas "DecorMainCanvas"
// with the room in view, the home tab "MainPanel" (DecorPanel) with its
// five edge groups, the other four tab panels, the footer bar, the reward
// boxes and the next-room panels.
//
// The rooms and the shop areas hook their own panels in through the parts
// handed to them (see HookAreas in home_scene.cpp): the empty tab panels
// "ShopPanel" (tab 0), "CatalogPanel" (tab 1), "ProfShopPanel" (tab 3) and
// "FifthPanel" (tab 4), the left column "MainLeft", DecorPanel's
// UpgradePanel, RatePanel, RoomItemCount and NextItemPrices fields, and
// SceneController's OpenShop and CheckForPackages hooks.
#include <array>

#include "engine/object.h"
#include "engine/world.h"

namespace home {

class DecorPanel;
class FooterController;
class DecorProgressBar;

struct HomeSceneOptions {
  // The developer start: the home's test buttons and the shop's test panel,
  // which add coins, gems and hearts for free. Never in a player's game.
  bool devTools = false;
};

struct HomeScene {
  bool devTools = false;
  engine::Object* canvas = nullptr;  // "DecorMainCanvas"
  DecorPanel* panel = nullptr;       // on "MainPanel", the home tab
  FooterController* footer = nullptr;
  DecorProgressBar* starBar = nullptr;
  std::array<engine::Object*, 5> tabs{};  // tab panels by FooterTab index
  engine::Object* MainTop = nullptr;
  engine::Object* MainButtom = nullptr;
  engine::Object* MainFooter = nullptr;
  engine::Object* MainLeft = nullptr;
  engine::Object* MainRight = nullptr;
};

// Builds the home scene into `w` (the scene builder of "DecorScene").
HomeScene BuildDecorScene(engine::World& w, const HomeSceneOptions& options = {});

}  // namespace home
