#pragma once
// What a won level leaves for the home screen. It lives below both scenes so
// the level never includes the home; DecorPanel exposes it through its own
// name.
#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/world.h"

namespace state {

struct DecorPanelShared {
  // A level was won since the home screen was last shown.
  inline static bool isLevelPassed = false;
  // Gold won since the star bar last counted up; wins in a row add up.
  inline static int ReachedGold = 0;
  // Gem prices of the next room items on offer, in offer order, as the home
  // badge counts them; empty until the home sets it. The finish panel's badge reads it.
  inline static std::function<std::vector<int>()> NextUpgradePrices;
};

// Every button on an active object of the loaded scenes made interactable or
// not, except buttons tagged "Packages" (the level's panels use it at home).
inline void EnableDisableBTNS(engine::World& world, bool enable) {
  for (engine::Button* button : world.FindAll<engine::Button>())
    if (!button->GetObject().CompareTag("Packages")) button->interactable = enable;
}

}  // namespace state
