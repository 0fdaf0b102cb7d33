#pragma once
// What a won level leaves for the home screen. Header-only on purpose: the
// level's win sequence writes it, and the level library does not link the
// home library. DecorPanel exposes both through its own name.
namespace home {

struct DecorPanelShared {
  // A level was won since the home screen was last shown.
  inline static bool isLevelPassed = false;
  // Gold won since the star bar last counted up; wins in a row add up.
  inline static int ReachedGold = 0;
};

}  // namespace home
