// The room button (progress, upgrade badge, room-complete test), the
// next-room unlock and the first-play tutorial.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "home/decor_panel.h"
#include "home/widgets/home_sound.h"
#include "state/game_mode.h"

namespace home {

namespace {
constexpr float kBackdropFade = 0.1f;
// How long "room complete" is shown over the finished room before the next one comes.
constexpr float kCheerSeconds = 1.2f;

// Changes only an object that carries its own canvas; a null object or one without a canvas is
// left as it is.
void SetSorting(engine::Object* o, int order) {
  if (!o) return;
  if (auto* canvas = o->GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}
void Show(const engine::Handle<engine::Object>& o, bool shown) {
  if (engine::Object* object = o.get()) object->SetActive(shown);
}
engine::Graphic* Backdrop(engine::Object& panel) { return panel.GetComponent<engine::Graphic>(); }
}  // namespace

// The callback wins over the room list. An index outside the list gives 0, which FillBTNprogress
// must handle before dividing.
int DecorPanel::RoomItems() const {
  if (RoomItemCount) return RoomItemCount();
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || mode->DecorSurface < 0 || mode->DecorSurface >= int(DecorSurface.size())) return 0;
  return DecorSurface[size_t(mode->DecorSurface)].UpgradeCount;
}

// The badge table runs in whole-game order: the current room's items start
// after those of every earlier room.
std::vector<int> DecorPanel::OfferedPrices(int count) const {
  if (NextItemPrices) return NextItemPrices(count);
  const state::GameMode* mode = state::GameMode::Instance.get();
  std::vector<int> prices;
  if (!mode) return prices;
  // Clamped so that begin() + rooms stays inside the list even when the saved index is negative or
  // too large.
  const int rooms = std::clamp(mode->DecorSurface, 0, int(DecorSurface.size()));
  // With rooms of 5 and 8 items, DecorSurface 1 and Upgrade 2, first is 5 + 2 = 7, and a count of
  // 3 reads table entries 7, 8 and 9.
  const int first = std::accumulate(DecorSurface.begin(), DecorSurface.begin() + rooms, 0,
                                    [](int sum, const DecorLevel& room) { return sum + room.UpgradeCount; }) +
                    mode->Upgrade;
  for (int i = 0; i < count; ++i) {
    const int at = first + i;
    // Positions outside the table are dropped, so the result can be shorter than count.
    if (at >= 0 && at < int(Upgradescost.size())) prices.push_back(Upgradescost[size_t(at)]);
  }
  return prices;
}

std::string DecorPanel::RoomName() const {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || mode->DecorSurface < 0 || mode->DecorSurface >= int(DecorSurface.size())) return "خانه";
  return DecorSurface[size_t(mode->DecorSurface)].DecorName;
}

// Redraws the room button from the saved progress: 3 upgrades of 12 items give a fill of 0.25 and
// the text "3/12". A room with no items shows an empty bar, which also avoids a division by zero.
void DecorPanel::FillBTNprogress() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  const int n = RoomItems();
  if (BTNprogress) BTNprogress->SetFillAmount(n > 0 ? std::clamp(float(mode->Upgrade) / float(n), 0.0f, 1.0f) : 0.0f);
  if (BTNprogressText) BTNprogressText->SetText(std::to_string(mode->Upgrade) + "/" + std::to_string(n));
  // The number of offered rows decides how many prices are fetched, and those prices are weighed
  // against the gems held. The resulting count drives both the glow and the badge number.
  const int rows = OfferedRows(n, mode->Upgrade, mode->UPGcount);
  const int affordable = AffordableCount(OfferedPrices(rows), mode->Gem);
  Show(ButtonGlow, affordable > 0);
  if (BTNCounterText) BTNCounterText->SetText(std::to_string(affordable));
  if (engine::Object* room = RoomBTN.get(); room && room->ChildCount() > 3)
    if (auto* clips = room->Child(3)->GetComponent<engine::ClipPlayer>()) clips->Play();
}

// Detects a finished room and sets isNewRoom, which turns the room button from opening upgrades
// into offering the next room. Callers run it after the normal label and glow have been set,
// because it overwrites them; run earlier, its text would be lost.
void DecorPanel::CheckDecorUpgrades() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || mode->DecorSurface < 0 || mode->DecorSurface >= int(DecorSurface.size())) return;
  if (mode->Upgrade != DecorSurface[size_t(mode->DecorSurface)].UpgradeCount) return;
  Show(ButtonGlow, true);
  if (RoomBTNText) RoomBTNText->SetText("سالن جدید");
  isNewRoom = true;
  // In the last room, for example index 3 of 4, isNewRoom stays set but no next room exists, so
  // GoToRoom opens neither panel.
  if (mode->DecorSurface + 1 >= int(DecorSurface.size())) {
    Show(ButtonGlow, false);
    if (RoomBTNText) RoomBTNText->SetText("به زودی ...");
  }
}

void DecorPanel::GoToRoom() {
  PlayButtonSound();
  const state::GameMode* mode = state::GameMode::Instance.get();
  const bool nextExists = mode && mode->DecorSurface + 1 < int(DecorSurface.size());
  if (!isNewRoom) {
    Show(UpgradePanel, true);
  } else if (nextExists) {
    MakeDecor();
  }
  // Undoes the lift CheckTutorials gave the room button, bringing it from 121 back to 60.
  Show(FirstUpgradePanelTutorial, false);
  SetSorting(RoomBTN.get(), kButtonOrder);
  if (mode) engine::Analytics::Get().Event("DecorSurface", mode->DecorSurface);
}

// Only fills and shows the confirm panel for the next room. Nothing is saved or advanced until
// UnlockDecor runs.
void DecorPanel::MakeDecor() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* panel = UnlockDecorPanel.get();
  if (!mode || !panel) return;
  EnableDisableBTNS(false);
  panel->SetActive(true);
  // CloseUnlockPanel leaves the card at scale 0, so a reopened panel would show no card without
  // this reset.
  if (panel->ChildCount() > 0) panel->Child(0)->GetTransform().SetLocalScale({1, 1, 1});
  if (engine::Graphic* backdrop = Backdrop(*panel)) engine::ColorTo(*backdrop, {0, 0, 0, 0.9f}, kBackdropFade);
  const size_t next = size_t(mode->DecorSurface + 1);
  if (next < DecorSurface.size()) {
    if (UnlockTitle) UnlockTitle->SetText(DecorSurface[next].DecorName);
    if (UnlockMainIMG) UnlockMainIMG->sprite = DecorSurface[next].Mainimg;
  }
}

void DecorPanel::CloseUnlockPanel() {
  if (engine::Object* panel = UnlockDecorPanel.get()) {
    if (engine::Graphic* backdrop = Backdrop(*panel)) {
      // Opening starts a 0.1 s fade. It is stopped before the colour is cleared, or a fade still
      // running could darken the backdrop again.
      engine::KillTweens(*panel);
      backdrop->color = {0, 0, 0, 0};
    }
    if (panel->ChildCount() > 0) panel->Child(0)->GetTransform().SetLocalScale({0, 0, 1});
    panel->SetActive(false);
  }
  EnableDisableBTNS(true);
}

void DecorPanel::UnlockDecor() {
  state::GameMode* mode = state::GameMode::Instance.get();
  // A second confirm before the first has run must not skip a room: the
  // flag goes before the buttons come back on.
  if (!mode || !isNewRoom || unlocking_ || mode->DecorSurface + 1 >= int(DecorSurface.size())) return;
  // Both flags guard re-entry: isNewRoom blocks another confirm at once, and unlocking_ holds
  // until the routine has put the new room in place.
  isNewRoom = false;
  unlocking_ = true;
  CloseUnlockPanel();
  // The new room is saved before any animation starts, so leaving the app during the cheer does
  // not lose the unlock. Going from room 2 with 9 upgrades stores room 3 with 0.
  mode->DecorSurface += 1;
  mode->Upgrade = 0;
  mode->UPGcount = 3;
  mode->Saving();
  StartRoutine(Unlock());
}

// Plays the visible half of an unlock whose state UnlockDecor has already saved. The right edge's
// clip serves as the clock for all five; if it is absent, the cheer starts without that wait.
engine::Routine DecorPanel::Unlock() {
  PlayEdgeClips(true);
  if (engine::Object* right = MainRight.get())
    if (auto* clips = right->GetComponent<engine::ClipPlayer>()) co_await engine::WhilePlaying(*clips);
  // The cheer is for the room just completed: it is read over that room and
  // gone before the next, empty one takes its place.
  Show(UnlockPanel, true);
  PlaySound(state::AudioNames::DecorComplete);
  co_await engine::Seconds(kCheerSeconds);
  Show(UnlockPanel, false);
  if (engine::Object* old = currentRoom_.get()) GetWorld().Destroy(*old);
  // PlaceRoom returns early when the room has no template, so the handle is emptied here instead
  // of being left on the destroyed copy.
  currentRoom_.reset();
  // DecorSurface was advanced before this routine started, so this places the new room.
  PlaceRoom();
  if (RoomBTNText) RoomBTNText->SetText(RoomName());
  isNewRoom = false;
  unlocking_ = false;
  Show(ButtonGlow, false);
  FillBTNprogress();
  co_await engine::Seconds(0.3f);
  PlayEdgeClips(false);
}

// Picks the tutorial state from Level and Upgrade each time the screen is shown. At level 1 with
// no upgrades both entry panels are hidden and the room button is lifted to 121; after one
// upgrade, with the tutorial not ended, the hint appears and the play button is lifted in its
// place.
void DecorPanel::CheckTutorials() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->Level == 1 && mode->Upgrade == 1 && !mode->IsTutorialEnd) {
    Show(FirstEnterTPanel, false);
    Show(FirstEnterPanel, true);
    if (engine::Object* hint = FirstEnterPanel.get(); hint && hint->ChildCount() > 1) {
      engine::Object* box = hint->Child(1);
      if (box->ChildCount() > 0)
        if (auto* text = box->Child(0)->GetComponent<engine::Label>())
          text->SetText("برای ادامه الماس نیاز داریم، بریم یه مرحله دیگه بازی کنیم.");
    }
    SetSorting(GoToTripleBTN.get(), kButtonOverTutorial);
  } else if (mode->Level != 0) {
    Show(FirstEnterTPanel, false);
    Show(FirstEnterPanel, false);
    SetSorting(GoToTripleBTN.get(), kButtonOrder);
  } else {
    // At level 0 the buttons go off for the introduction, and FirstButton turns them on again.
    EnableDisableBTNS(false);
    SetSorting(GoToTripleBTN.get(), kButtonOrder);
    StartRoutine(FirstTutorial());
  }
  // Decided apart from the branches above, so the room button drops back to its normal order as
  // soon as the first upgrade is bought and this check runs again.
  const bool pointAtRoom = mode->Level == 1 && mode->Upgrade <= 0;
  Show(FirstUpgradePanelTutorial, pointAtRoom);
  SetSorting(RoomBTN.get(), pointAtRoom ? kButtonOverTutorial : kButtonOrder);
}

// Slides the edges away, waits for the left clip and three more seconds, then swaps the entry
// panels. The edges stay away until FirstButton brings them back.
engine::Routine DecorPanel::FirstTutorial() {
  PlayEdgeClips(true);
  if (engine::Object* left = MainLeft.get())
    if (auto* clips = left->GetComponent<engine::ClipPlayer>()) co_await engine::WhilePlaying(*clips);
  co_await engine::Seconds(3);
  Show(FirstEnterPanel, false);
  Show(FirstEnterTPanel, true);
}

// Ends the introduction and leaves the play button above the entry panel. CheckTutorials lowers it
// to 60 once a later level no longer needs the hint.
void DecorPanel::FirstButton() {
  PlayEdgeClips(false);
  Show(FirstEnterTPanel, false);
  Show(FirstEnterPanel, true);
  SetSorting(GoToTripleBTN.get(), kButtonOverTutorial);
  EnableDisableBTNS(true);
}

}  // namespace home
