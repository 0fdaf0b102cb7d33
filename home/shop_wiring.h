#pragma once
// Puts the shop and social screens into the home scene in one call: the
// pack catalogue (which then survives every scene load), the offer chain
// with its templates, the shop and profile-shop tabs, the settings page,
// the left column, and the scene switch's shop and offer hooks.
#include "engine/object.h"
#include "engine/world.h"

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
};

struct ShopScreens {
  engine::Object* shopTab = nullptr;
  engine::Object* profShopTab = nullptr;
  engine::Object* settingsPage = nullptr;
  engine::Object* leftColumn = nullptr;
  PackagesController* offers = nullptr;
  Setting* settings = nullptr;
};

// Call from the home scene's builder. Parents left null get no screen.
ShopScreens BuildShopAndSocial(engine::World& world, const ShopParents& parents);

}  // namespace home
