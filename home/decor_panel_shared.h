#pragma once
// What the level scene tells the home screen, kept header-only so that play
// can write it without linking home. DecorPanel reads and clears it when the
// home comes back.
#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/world.h"

namespace home {

struct DecorPanelShared {
  // A level was won since the home screen last played its level-passed flow.
  inline static bool isLevelPassed = false;
  // Gold won since the star bar last counted up; only the win sequence raises it.
  inline static int ReachedGold = 0;
  // Gem prices of the next room items on offer, in offer order (scene data of
  // the home; empty while no home is built). The finish panel's badge reads it.
  inline static std::function<std::vector<int>()> NextUpgradePrices;
};

// Every button on an active object of the loaded scenes made interactable or
// not, except buttons tagged "Packages".
inline void EnableDisableBTNS(engine::World& world, bool enable) {
  for (engine::Button* button : world.FindAll<engine::Button>())
    if (!button->GetObject().CompareTag("Packages")) button->interactable = enable;
}

}  // namespace home
