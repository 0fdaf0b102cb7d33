/*
 * Shares the invitation text, then swaps the popup for the invitation box without looking at any
 * result from the share sheet.
 */
#include "home/social/invite_friend.h"

#include "engine/share_sheet.h"
#include "home/shop/small_popups.h"
#include "home/shop/store_pages.h"

namespace home {

std::string InviteText() {
  return "\nVelumbra،یه بازی خیلی باحال\n\n" + std::string(StorePageAddress(StorePage::ThisGame)) + "\n\n";
}

void InviteFriend::RegisterOperations(engine::OperationTableOf<InviteFriend>& ops) {
  ops.Add("Invite", &InviteFriend::Invite);
  ops.Add("ClosePanel", &InviteFriend::ClosePanel);
}

void InviteFriend::Invite() {
  engine::ShareSheet::Get().Share(kShareTitle, kShareSubject, InviteText());
  // Copied first because ClosePanel destroys the popup, and the BoxPanel member may go with it.
  engine::Handle<engine::Object> box = BoxPanel;
  ClosePanel();
  if (engine::Object* b = box.get()) b->SetActive(true);
}

void InviteFriend::ClosePanel() { CloseHomePopup(GetWorld()); }

}  // namespace home
