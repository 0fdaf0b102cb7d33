/*
 * Runs the choice between the looks of one room item. An opener sets UpgradeItem and isFirst, then
 * calls StyleIcones to fill the icons and CheckEnableTheme to find the look already showing. Taps
 * pass through ChangeUpgrade into the Change routine, and AgreeTheme or DisagreeTheme ends the
 * session. UpgradeItemIndex holds the tapped look and LastUpgradeIndex the one found at opening,
 * with -1 standing for none. The closing_ flag turns away further taps once a session is ending.
 */
#include "home/rooms/style_controller.h"

#include "engine/log.h"
#include "engine/world.h"
#include "home/rooms/indicator_controller.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/upgrade.h"
#include "home/rooms/upgrade_panel.h"
#include "state/button_extension.h"
#include "state/game_mode.h"

namespace home {

engine::Handle<StyleController> StyleController::Instance;

namespace {

// Null for index 3 even when a fourth child exists: a style-able item keeps its marker point
// beside the three looks, and that must not be toggled as a look.
engine::Object* LookOf(engine::Object* item, int index) {
  return item && index >= 0 && size_t(index) < item->ChildCount() && index < 3 ? item->Child(size_t(index)) : nullptr;
}

bool FirstPurchase(const state::GameMode* mode) { return mode && mode->Level == 1 && mode->Upgrade <= 0; }

}  // namespace

const std::map<std::string, std::array<int, 3>, std::less<>>& StyleController::StyleIconsData() {
  // Built once, on the first call; emplace would keep the first row if a name came twice.
  static const auto data = [] {
    std::map<std::string, std::array<int, 3>, std::less<>> m;
    for (const StyleRow& r : StyleRows()) m.emplace(r.name, r.icons);
    return m;
  }();
  return data;
}

void StyleController::OnCreate() {
  if (!Instance) Instance = this;
}

void StyleController::OnShow() {
  // The tap callbacks hold a handle, not this, so a tap that outlives the controller does nothing.
  engine::Handle<StyleController> self = this;
  for (int i = 0; i < 3; ++i) {
    if (engine::Button* b = buttons[size_t(i)].get())
      state::ButtonExtension::SingleParameter(*b, i, [self](int index) {
        if (StyleController* s = self.get()) s->ChangeUpgrade(index);
      });
  }
  closing_ = false;
  if (FirstPurchase(state::GameMode::Instance.get())) StartRoutine(PlayTutorial());
  else SetActive(FirstThemeTutorial.get(), false);
}

engine::Routine StyleController::PlayTutorial() {
  co_await engine::EndOfFrame();
  SetActive(FirstThemeTutorial.get(), true);
}

void StyleController::StyleIcones() {
  // Every opening calls this first: the look buttons that the last confirm
  // or close switched off take taps again (the openers set the close button).
  closing_ = false;
  for (const auto& b : buttons)
    if (b) b->interactable = true;
  engine::Object* item = UpgradeItem.get();
  if (!item) return;
  if (HallIcones.empty() && HallIconesSource) HallIcones = HallIconesSource();
  const auto& data = StyleIconsData();
  auto it = data.find(item->Name());
  if (it == data.end()) {
    engine::Log::Error("StyleIcones: '" + item->Name() + "' not found in StyleIconsData.");
    return;
  }
  for (size_t i = 0; i < it->second.size() && i < IconsImage.size(); ++i) {
    // An icon number outside the catalogue leaves the button's previous sprite in place.
    const int icon = it->second[i];
    if (engine::Image* image = IconsImage[i].get(); image && icon >= 0 && size_t(icon) < HallIcones.size())
      image->sprite = HallIcones[size_t(icon)];
  }
}

// Reads the shown look from the scene, not from the save: a look counts as showing when its first
// part is active, because hiding a look switches off its parts and not the look object. Both
// indices get the same value, so closing without a tap finds nothing to put back. With no look
// showing, marks and indices stay as they are.
void StyleController::CheckEnableTheme() {
  engine::Object* item = UpgradeItem.get();
  for (int i = 0; i < 3; ++i) {
    engine::Object* look = LookOf(item, i);
    if (!look || look->ChildCount() == 0 || !look->Child(0)->ActiveInHierarchy()) continue;
    DisableButtons();
    if (engine::Button* b = buttons[size_t(i)].get(); b && b->GetObject().ChildCount() > 1)
      b->GetObject().Child(1)->SetActive(true);
    UpgradeItemIndex = LastUpgradeIndex = i;
  }
}

// Hides the selection marks only; whether the buttons take taps is up to SetChooserButtons and the
// routines.
void StyleController::DisableButtons() {
  for (const auto& b : buttons)
    if (b && b->GetObject().ChildCount() > 1) b->GetObject().Child(1)->SetActive(false);
}

void StyleController::SetLook(int index, bool active) { SetParts(LookOf(UpgradeItem.get(), index), active); }

void StyleController::SetChooserButtons(bool interactable) {
  if (CheckButton) CheckButton->interactable = interactable;
  if (CloseButton) CloseButton->interactable = interactable;
  for (const auto& b : buttons)
    if (b) b->interactable = interactable;
}

// Hides all three looks, the tapped one included, so that Change can bring its parts in one by
// one. For a tap on look 1 the marks become off, on, off. The buttons stay off until Change ends,
// which keeps a second reveal from running over the first.
void StyleController::ChangeUpgrade(int index) {
  if (closing_) return;
  PlayButtonSound(state::AudioNames::pause_touch);
  if (index >= 0 && index < 3) {
    for (int i = 0; i < 3; ++i)
      if (engine::Button* b = buttons[size_t(i)].get(); b && b->GetObject().ChildCount() > 1)
        b->GetObject().Child(1)->SetActive(i == index);
  }
  if (CheckButton) CheckButton->interactable = false;
  if (CloseButton) CloseButton->interactable = false;
  for (int i = 0; i < 3; ++i) {
    if (engine::Button* b = buttons[size_t(i)].get()) b->interactable = false;
    SetLook(i, false);
  }
  UpgradeItemIndex = index;
  if (FirstPurchase(state::GameMode::Instance.get())) SetActive(FirstThemeTutorial.get(), false);
  StartRoutine(Change(index));
}

engine::Routine StyleController::Change(int index) {
  engine::Object* item = UpgradeItem.get();
  if (engine::Object* look = LookOf(item, index)) {
    // The handles are copied out because the loop sleeps between parts and should not walk a live
    // child list across frames. At 0.2 s a part, five parts take one second; H_Wall appears in a
    // single frame.
    std::vector<engine::Handle<engine::Object>> parts(look->Children().begin(), look->Children().end());
    const bool allAtOnce = item->Name() == "H_Wall";
    for (const auto& part : parts) {
      SetActive(part.get(), true);
      if (!allAtOnce) co_await engine::Seconds(0.2f);
    }
  }
  if (CheckButton) CheckButton->interactable = true;
  // A purchase has no way out but confirm: closing it would leave an unpaid look.
  if (CloseButton) CloseButton->interactable = !isFirst;
  for (const auto& b : buttons)
    if (b) b->interactable = true;
}

void StyleController::AgreeTheme() {
  if (closing_) return;
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* item = UpgradeItem.get();
  // Nothing to record or charge for until a look is shown.
  if (isFirst && (UpgradeItemIndex < 0 || !item)) return;
  closing_ = true;
  SetChooserButtons(false);
  PlayButtonSound(state::AudioNames::UpgradeDecor);
  PlayClip(ThemePanel.get(), "ThemePanel 2");
  if (!isFirst) {
    StartRoutine(AgreeUpgrades(false));
    return;
  }
  if (mode) {
    // For a purchase already paid, SaveCompletingPurchase has written look 0 unless the item had a
    // record; the line after this block replaces that with the chosen look.
    if (!isPaid) {
      // Same cycle as NextBatchCount in upgrade_panel.cpp: 3, 2, 1 and back to 3.
      mode->UPGcount = mode->UPGcount == 1 ? 3 : mode->UPGcount - 1;
      mode->Upgrade += 1;
      mode->Gem -= NeddedGem;
    }
    (*mode->UpgradeData)[item->Name()] = UpgradeItemIndex;
    mode->Saving();
  }
  isPaid = false;
  if (Upgrade* room = FirstRoom()) {
    // The item is not null here, since the guard at the top returns for a purchase without one.
    Upgrade::Remove(*room->UpgradeItems, *item);
    if (engine::Object* panelObject = UpgradePanel.get())
      if (auto* panel = panelObject->GetComponent<home::UpgradePanel>()) panel->UpgradeItems = room->UpgradeItems;
  }
  SetActive(FirstAgreeTutorial.get(), false);
  StartRoutine(AgreeUpgrades(true));
  if (CheckDecorUpgrades) CheckDecorUpgrades();
}

// Waits for the closing clip, then hides the chosen look and plays it in again, now without the
// chooser in front. The chooser's own object goes off only near the end, after the reveal.
engine::Routine StyleController::AgreeUpgrades(bool purchase) {
  while (ClipPlaying(ThemePanel.get())) co_await engine::NextFrame();
  for (engine::Object* c : GetObject().Children()) c->SetActive(false);
  if (engine::Object* look = LookOf(UpgradeItem.get(), UpgradeItemIndex)) {
    SetParts(look, false);
    std::vector<engine::Handle<engine::Object>> parts(look->Children().begin(), look->Children().end());
    for (const auto& part : parts) {
      SetActive(part.get(), true);
      co_await engine::Seconds(0.2f);
    }
  }
  co_await engine::Seconds(0.5f);
  if (purchase) {
    SetActive(roomPanel.get(), false);
    SetActive(IndicatorPanel.get(), false);
    TakeAshot();
    co_return;
  }
  state::GameMode* mode = state::GameMode::Instance.get();
  // A restyle only updates an existing record and never adds one. It must run before the item and
  // the index are cleared below.
  if (engine::Object* item = UpgradeItem.get(); item && mode && UpgradeItemIndex != -1 &&
                                                (mode->UpgradeData->count(item->Name()) > 0)) {
    (*mode->UpgradeData)[item->Name()] = UpgradeItemIndex;
    mode->Saving();
  }
  ReturnToMarkers();
  UpgradeItem.reset();
  UpgradeItemIndex = LastUpgradeIndex = -1;
  if (CheckButton) CheckButton->interactable = false;
  GetObject().SetActive(false);
  DisableButtons();
}

void StyleController::ReturnToMarkers() {
  engine::Object* markers = IndicatorPanel.get();
  if (!markers) return;
  // Cleared before the panel is activated, so the flag is already false when the markers show.
  if (auto* indicators = markers->GetComponent<IndicatorController>()) indicators->isForShow = false;
  markers->SetActive(true);
}

void StyleController::TakeAshot() {
  SetActive(MainPanel.get(), true);
  Edges.Play(true);
  if (engine::Object* panel = UpgradePanel.get()) {
    panel->SetActive(false);
    // PlayUpgrade squeezed the panel to zero width and height to hide it while it was still
    // active; the next opening needs full size.
    panel->GetTransform().SetLocalScale({1, 1, 1});
  }
  UpgradeItem.reset();
  UpgradeItemIndex = LastUpgradeIndex = -1;
  if (CheckButton) CheckButton->interactable = false;
  DisableButtons();
  GetObject().SetActive(false);
}

void StyleController::DisagreeTheme() {
  // A purchase cannot be closed unpaid; its close button stays off.
  if (closing_ || isFirst) return;
  closing_ = true;
  SetChooserButtons(false);
  PlayClip(ThemePanel.get(), "ThemePanel 2");
  PlayButtonSound(state::AudioNames::pause_touch);
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::Object* item = UpgradeItem.get();
  // Opened on look 0 and left on look 2: all looks are hidden and look 0 returns at once, without
  // the paced reveal. SetLook reads UpgradeItem, so the item is cleared only afterwards.
  if (LastUpgradeIndex != -1 && LastUpgradeIndex != UpgradeItemIndex) {
    for (int i = 0; i < 3; ++i) SetLook(i, false);
    SetLook(LastUpgradeIndex, true);
  }
  if (LastUpgradeIndex != -1 && item && mode && (mode->UpgradeData->count(item->Name()) > 0)) {
    (*mode->UpgradeData)[item->Name()] = LastUpgradeIndex;
    mode->Saving();
  }
  LastUpgradeIndex = -1;
  ReturnToMarkers();
  UpgradeItem.reset();
  DisableButtons();
}

void StyleController::RegisterOperations(engine::OperationTableOf<StyleController>& ops) {
  ops.Add("AgreeTheme", &StyleController::AgreeTheme);
  ops.Add("DisagreeTheme", &StyleController::DisagreeTheme);
  ops.Add("DisableButtons", &StyleController::DisableButtons);
  ops.Add("TakeAshot", &StyleController::TakeAshot);
}

}  // namespace home
