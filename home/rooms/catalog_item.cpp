/*
 * Fills a room's card from the saved progress and decides what a tap on it does. OnShow sets the
 * title at once and leaves the rest to a routine at the end of the frame. ChoseTheme later reads
 * the percentage back from the card's own label, so the text written by that routine decides
 * whether the room can be viewed.
 */
#include "home/rooms/catalog_item.h"

#include <charconv>
#include <string>

#include "engine/canvas.h"
#include "engine/world.h"
#include "home/rooms/indicator_controller.h"
#include "home/rooms/room_list.h"
#include "home/rooms/room_ops.h"
#include "home/rooms/upgrade.h"
#include "state/game_mode.h"

namespace home {

// Multiplying before dividing loses only the final fraction: 7 of 9 gives 700 / 9 = 77. While
// bought is below count the result stays under 100.
int CatalogItem::Percent(int bought, int count) { return count > 0 ? 100 * bought / count : 0; }

std::string CatalogItem::UnlockRule(int index) { return "اول «" + RoomName(index - 1) + "» را کامل کن"; }

void CatalogItem::OnShow() {
  SetActive(LockHint ? &LockHint->GetObject() : nullptr, false);
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (mode && mode->DecorSurface >= ItemIndex) {
    // Holds for a room already passed; the routine replaces it when this is the current room.
    if (BTxt) BTxt->SetText("تغییر");
    StartRoutine(GetPictureAndShowIt());
  }
  if (Titletxt) Titletxt->SetText(RoomName(ItemIndex));
}

engine::Routine CatalogItem::GetPictureAndShowIt() {
  co_await engine::EndOfFrame();
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) co_return;
  const bool current = ItemIndex == mode->DecorSurface;
  if (current || ItemIndex < mode->DecorSurface) {
    SetActive(Footer.get(), true);
    SetActive(LockIMG.get(), false);
  }
  if (current) {
    const Upgrade* room = FirstRoom();
    const int n = room ? int(room->AllUpgradeItems->size()) : 0;
    if (PBar) PBar->SetFillAmount(n > 0 ? float(mode->Upgrade) / float(n) : 0);
    if (PTxt) PTxt->SetText(std::to_string(Percent(mode->Upgrade, n)) + "%");
    if (BTxt) BTxt->SetText("انتخاب شده");
  } else if (ItemIndex < mode->DecorSurface) {
    if (PBar) PBar->SetFillAmount(1);
    if (PTxt) PTxt->SetText("100%");
  }
  const auto& rooms = RoomList();
  if (MainImage && ItemIndex >= 0 && size_t(ItemIndex) < rooms.size()) MainImage->sprite = rooms[size_t(ItemIndex)].Mainimg;
}

void CatalogItem::ChoseTheme() {
  // A room not reached yet: the tap stays on its card, which says why.
  if (const state::GameMode* mode = state::GameMode::Instance.get(); mode && ItemIndex > mode->DecorSurface) {
    if (engine::Label* hint = LockHint.get()) {
      hint->SetText(UnlockRule(ItemIndex));
      hint->GetObject().SetActive(true);
    }
    return;
  }
  std::string percent = PTxt ? PTxt->Text() : "";
  std::erase(percent, '%');
  // from_chars leaves this -1 when the label holds no number, so an empty label fails the test for
  // 100 below.
  int value = -1;
  std::from_chars(percent.data(), percent.data() + percent.size(), value);
  const auto& rooms = RoomList();
  engine::Object* canvas = GetWorld().Find("DecorMainCanvas");
  if (value != 100 || ItemIndex < 0 || size_t(ItemIndex) >= rooms.size() || !canvas) {
    if (ChooseNewPanel) ChooseNewPanel(2);
    return;
  }
  engine::Object& view = GetWorld().Instantiate(rooms[size_t(ItemIndex)].DecorPref, canvas);
  view.AddComponent<engine::SortingGroup>().sortingOrder = 50;
  SetActive(ThemePanel.get(), true);
  SetActive(CatalogPanel.get(), false);
  PlayClip(MainFooter.get(), "FooterToUpgrade");
  if (engine::Object* markers = IndicatorPanel.get()) {
    if (auto* indicators = markers->GetComponent<IndicatorController>()) {
      // The markers must name this copy's items, not the current room's behind it.
      indicators->RoomView = view.GetComponent<Upgrade>();
      indicators->isForShow = false;
    }
    // Switched on last: the controller's OnShow builds markers from RoomView and reads isForShow,
    // so both must be set by now.
    markers->SetActive(true);
  }
}

void CatalogItem::RegisterOperations(engine::OperationTableOf<CatalogItem>& ops) {
  ops.Add("ChoseTheme", &CatalogItem::ChoseTheme);
}

}  // namespace home
