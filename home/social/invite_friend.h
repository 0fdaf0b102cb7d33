#pragma once
// The invitation popup: the share button offers the game through the
// system's share sheet, closes the popup and shows the invitation box,
// whatever the player does in the sheet.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace home {

inline constexpr const char* kShareTitle = "Share Via";
inline constexpr const char* kShareSubject = "Velumbra";
// The shared text: the line, then this game's store page.
[[nodiscard]] std::string InviteText();

class InviteFriend final : public engine::ComponentOf<InviteFriend> {
 public:
  engine::Handle<engine::Object> BoxPanel;  // the invitation box, set by the column

  void Invite();
  void ClosePanel();

  static void RegisterOperations(engine::OperationTableOf<InviteFriend>& ops);
};

}  // namespace home
