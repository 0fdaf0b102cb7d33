/*
 * Puts markers on the items of the viewed room and hands a tapped item to the look chooser. OnShow
 * calls LoadIndicators, which places the markers and binds each to FindUpdate under its item's
 * name; that name is also the key to the marker's pictures. FindUpdate opens the chooser and
 * switches this object off. Leaving goes through CloseIndicatorPanel and Close, which removes the
 * viewed copy, refreshes the remaining rooms and returns to the catalogue tab.
 */
#include "home/rooms/indicator_controller.h"

#include "engine/image.h"
#include "engine/log.h"
#include "home/rooms/room_ops.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/style_controller.h"
#include "home/rooms/upgrade.h"
#include "state/button_extension.h"

namespace home {

engine::Handle<IndicatorController> IndicatorController::Instance;

void IndicatorController::OnCreate() {
  if (!Instance) Instance = this;
  for (const MarkerRow& r : MarkerRows()) indicatorMap.emplace(r.name, std::pair{r.background, r.icon});
}

Upgrade* IndicatorController::Room() const {
  if (Upgrade* view = RoomView.get()) return view;
  return FirstRoom();
}

void IndicatorController::OnShow() {
  SetActive(RoomPanel.get(), true);
  // ShowHideIndies leaves isForShow true, so showing this object again then skips the buttons'
  // entrance; the catalogue sets it back to false for each new view.
  if (!isForShow) {
    for (const auto& [object, clip] : {std::pair{CloseButton.get(), "ThemePanel 3"}, {ShowBtn.get(), "ThemePanel 6"}}) {
      SetActive(object, true);
      PlayClip(object, clip);
    }
  }
  LoadIndicators();
  for (const auto& b : FooterBTN)
    if (b) b->interactable = false;
}

void IndicatorController::LoadIndicators() {
  engine::Object* panel = IndicatorPanel.get();
  if (!panel) return;
  // Old markers go before the room is looked up, so with no room the panel ends up empty instead
  // of keeping stale markers.
  for (engine::Object* old : panel->Children()) GetWorld().Destroy(*old);
  Upgrade* room = Room();
  if (!room) return;
  if (IndicatorsSprite.empty() && PicturesSource) PicturesSource(*this);
  // The tap callback holds a handle, not a raw pointer, so a tap after the controller is gone does
  // nothing.
  engine::Handle<IndicatorController> self = this;
  for (const auto& h : *room->AllUpgrades) {
    engine::Object* item = h.get();
    if (!item) continue;
    engine::Object& marker = GetWorld().Instantiate(IndicatorButton, panel);
    if (engine::Object* point = item->FindChild("ObjectiveIndicatorPoint")) {
      // The point's first child, if it has one, overrides the point's own position. An item
      // without a point leaves the marker where the template put it.
      engine::Object* spot = point->ChildCount() > 0 ? point->Child(0) : point;
      marker.GetTransform().SetPosition(spot->GetTransform().Position());
    }
    // Must come before SetIndicatorImage, which looks the pictures up by the marker's name.
    marker.SetName(item->Name());
    if (auto* button = marker.GetComponent<engine::Button>()) {
      state::ButtonExtension::SingleParameter(*button, item->Name(), [self](const std::string& name) {
        if (IndicatorController* c = self.get()) c->FindUpdate(name);
      });
    }
    SetIndicatorImage(marker);
  }
}

void IndicatorController::SetIndicatorImage(engine::Object& Indicator) {
  auto it = indicatorMap.find(Indicator.Name());
  if (it == indicatorMap.end()) {
    engine::Log::Warning("Indicator '" + Indicator.Name() + "' not found in map!");
    return;
  }
  const auto [background, icon] = it->second;
  // The cast turns a negative index into a huge one, so this single test rejects both ends and the
  // image keeps the sprite it had.
  if (auto* image = Indicator.GetComponent<engine::Image>(); image && size_t(background) < IndicatorsBGSprite.size())
    image->sprite = IndicatorsBGSprite[size_t(background)];
  if (Indicator.ChildCount() > 0)
    if (auto* image = Indicator.Child(0)->GetComponent<engine::Image>(); image && size_t(icon) < IndicatorsSprite.size())
      image->sprite = IndicatorsSprite[size_t(icon)];
}

void IndicatorController::FindUpdate(const std::string& Name) {
  Upgrade* room = Room();
  UpgradeItem = room ? Upgrade::FindIn(*room->AllUpgrades, Name) : nullptr;
  if (!UpgradeItem) return;
  PlayButtonSound(state::AudioNames::pause_touch);
  engine::Object* theme = ThemePanel.get();
  if (auto* chooser = theme ? theme->GetComponent<StyleController>() : nullptr) {
    chooser->UpgradeItem = UpgradeItem;
    chooser->StyleIcones();
    chooser->CheckEnableTheme();
    chooser->isFirst = false;
    chooser->isPaid = false;
  }
  if (theme && theme->ChildCount() > 0) {
    engine::Object* first = theme->Child(0);
    if (auto* b = first->GetComponent<engine::Button>()) b->interactable = true;
    if (auto* img = first->GetComponent<engine::Image>()) img->color = {1, 1, 1, 1};
  }
  SetActive(RoomPanel.get(), true);
  if (theme)
    for (engine::Object* c : theme->Children()) c->SetActive(true);
  PlayClip(ShowBtn.get(), "ThemePanel 5");
  PlayClip(CloseButton.get(), "ThemePanel 4");
  if (theme) {
    theme->SetActive(true);
    PlayClip(theme, "ThemePanel");
  }
  GetObject().SetActive(false);
}

// Child 0 of the show button holds the state: active means the markers are hidden. If that child
// is missing, each call hides them.
void IndicatorController::ShowHideIndies() {
  engine::Object* show = ShowBtn.get();
  engine::Object* hiddenMark = show && show->ChildCount() > 0 ? show->Child(0) : nullptr;
  if (hiddenMark && hiddenMark->ActiveSelf()) {
    isForShow = true;
    hiddenMark->SetActive(false);
    SetActive(IndicatorPanel.get(), true);
  } else {
    SetActive(hiddenMark, true);
    SetActive(IndicatorPanel.get(), false);
    isForShow = true;
  }
}

void IndicatorController::CloseIndicatorPanel() {
  SetActive(IndicatorPanel.get(), true);
  StartRoutine(Close());
}

engine::Routine IndicatorController::Close() {
  // The copy stays until the close button's clip has ended, so the room does not vanish during the
  // exit.
  PlayClip(ShowBtn.get(), "ThemePanel 5");
  PlayClip(CloseButton.get(), "ThemePanel 4");
  while (ClipPlaying(CloseButton.get())) co_await engine::NextFrame();
  // The copy made for viewing goes; the canvas's last child is that copy.
  Upgrade* view = RoomView.get();
  // After this, view serves only as an address to compare: the loop below passes over the copy if
  // the world still lists it.
  if (view) GetWorld().Destroy(view->GetObject());
  else if (engine::Object* canvas = MainTripleCanvas.get(); canvas && canvas->LastChild())
    GetWorld().Destroy(*canvas->LastChild());
  // The copy was the current room itself when that one is complete: the
  // room on the home takes the looks chosen on its copy.
  for (Upgrade* room : GetWorld().FindAll<Upgrade>())
    if (room != view) room->loadSaveUpgardes();
  // From here Room() falls back to FirstRoom.
  RoomView.reset();
  if (engine::Object* show = ShowBtn.get(); show && show->ChildCount() > 0) show->Child(0)->SetActive(false);
  for (const auto& b : FooterBTN)
    if (b) b->interactable = true;
  PlayClip(MainFooter.get(), "FooterToUpgrade 2");
  SetActive(RoomPanel.get(), false);
  if (ChooseNewPanel) ChooseNewPanel(1);
  SetActive(IndicatorPanel.get(), false);
}

void IndicatorController::RegisterOperations(engine::OperationTableOf<IndicatorController>& ops) {
  ops.Add("LoadIndicators", &IndicatorController::LoadIndicators);
  ops.Add("ShowHideIndies", &IndicatorController::ShowHideIndies);
  ops.Add("CloseIndicatorPanel", &IndicatorController::CloseIndicatorPanel);
}

}  // namespace home
