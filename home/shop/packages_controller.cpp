/*
 * Decides which offer, if any, to show on the home screen. One check goes through the first pack,
 * the row packs and the advertisement in that order and stops at the first that is due. Its time
 * or level goes into the player state and is saved, which spaces out later checks.
 */
#include "home/shop/packages_controller.h"

#include "engine/wall_clock.h"
#include "home/widgets/popups.h"
#include "state/game_mode.h"
#include "state/player_limits.h"

namespace home {

engine::Handle<PackagesController> PackagesController::Instance;

namespace {
// A time in the future (a clock set back) counts as now: it never locks the offers until that date.
double HoursSince(engine::DateTime& then, const engine::DateTime& now) { return state::SecondsSinceHeld(then, now) / 3600.0; }
}  // namespace

void PackagesController::RegisterOperations(engine::OperationTableOf<PackagesController>& ops) {
  ops.Add("CheckForPackages", &PackagesController::CheckForPackages);
}

void PackagesController::OnCreate() {
  if (!Instance) Instance = Self();
}

void PackagesController::Open(const engine::Template& popup) {
  PlayClick();
  SetButtonsInteractable(GetWorld(), false);
  (void)OpenPopup(GetWorld(), popup, kDecorMainCanvas);
}

void PackagesController::CheckForPackages() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !mode->IsTutorialEnd) return;
  const engine::DateTime now = engine::WallClock::Now();
  if (!mode->isInitPackShown && HoursSince(mode->InitPackLastTime, now) >= kInitPackHours &&
      mode->Level > kInitPackAfterLevel) {
    // Stamped before the popup opens: closing an offer at home runs this check again, and a stale
    // stamp would bring the same pack straight back.
    mode->InitPackLastTime = now;
    mode->Saving();
    Open(InitPack);
    return;
  }
  if (HoursSince(mode->RowPackLastTime, now) >= kRowPackHours && mode->Level > kRowPackAfterLevel) {
    // A record from elsewhere may hold any number: it starts the turn again.
    if (mode->RowPacksIndex < 0 || mode->RowPacksIndex >= int(RowPacks.size())) mode->RowPacksIndex = 0;
    Open(RowPacks[size_t(mode->RowPacksIndex)]);
    // The turn goes 0, 1, 2, then 0 again.
    mode->RowPacksIndex = mode->RowPacksIndex < 2 ? mode->RowPacksIndex + 1 : 0;
    mode->RowPackLastTime = now;
    mode->Saving();
    return;
  }
  // First shown at level 27, say, it comes back once from level 42 on; AdsShown then ends it.
  if (mode->Level >= kAdFirstLevel && mode->FirstTimeShownLevel < kAdFirstLevel) {
    Open(VennicAd);
    mode->FirstTimeShownLevel = mode->Level;
    mode->Saving();
  } else if (mode->FirstTimeShownLevel >= kAdFirstLevel &&
             mode->Level >= mode->FirstTimeShownLevel + kAdLevelsBetween && !mode->AdsShown) {
    Open(VennicAd);
    mode->AdsShown = true;
    mode->Saving();
  }
}

}  // namespace home
