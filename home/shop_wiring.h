#pragma once
// Puts the shop and social screens into the home scene in one call: the
// pack catalogue (which then survives every scene load), the offer chain
// with its templates, the shop and profile-shop tabs, the settings page,
// the left column, and the scene switch's shop and offer hooks.
#include "engine/object.h"
#include "engine/world.h"
#include "home/shop/shop_panel.h"

namespace home {

class PackagesController;
class Setting;

struct ShopParents {
  engine::Object* mainPanel = nullptr;       // the home screen "MainPanel"
  engine::Object* leftColumn = nullptr;      // where the left column goes (MainPanel when null)
  engine::Object* shopTab = nullptr;         // footer tab 0's object "ShopPanel": the shop is built on it
  engine::Object* profShopTab = nullptr;     // footer tab 3's object
  engine::Object* settingsParent = nullptr;  // where the settings page goes (none when null)
  engine::Object* inviteBox = nullptr;       // the invitation box panel
  bool testPanel = false;                    // the shop's test panel (developer start only)
};

struct ShopScreens {
  engine::Object* shopTab = nullptr;
  engine::Object* profShopTab = nullptr;
  engine::Object* settingsPage = nullptr;
  engine::Object* leftColumn = nullptr;
  PackagesController* offers = nullptr;
  Setting* settings = nullptr;
};

// Builds the screens into the given parents (null ones get none) and sets
// the scene switch's hooks.
ShopScreens BuildShopAndSocial(engine::World& world, const ShopParents& parents);

// The home's "+" beside the coin or gem counter: the shop tab, on the packs
// that sell them.
void OpenShopOn(engine::World& world, PackRow row);

struct HomeScene;
// The one call from the home scene's builder: the screens go into its tabs
// (0 shop, 3 profile shop, 4 settings) and its left column; the home screen
// gets the rate popup, the avatar pictures, the profile button and the links
// the shop screens use to refresh it and switch tabs.
ShopScreens HookShop(engine::World& world, const HomeScene& scene);

}  // namespace home
