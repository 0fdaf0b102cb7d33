#pragma once
// One room card of the catalogue: title, picture, progress; a finished room
// opens again in the room view, where its markers restyle its items; the
// current room leads home; a locked room stays and says what unlocks it.
//
// Hooks: OnShow sets the title and, for a reached room, fills the card at
// the end of the frame.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/routine.h"

namespace home {

class CatalogItem final : public engine::ComponentOf<CatalogItem> {
 public:
  int ItemIndex = 0;  // the room's place in the room list
  engine::Handle<engine::Label> Titletxt;
  engine::Handle<engine::Image> MainImage;
  engine::Handle<engine::Object> Footer;
  engine::Handle<engine::Object> LockIMG;
  engine::Handle<engine::Image> PBar;
  engine::Handle<engine::Label> PTxt;
  engine::Handle<engine::Label> BTxt;
  engine::Handle<engine::Label> LockHint;  // why a locked room cannot be opened yet
  engine::Handle<engine::Object> CatalogPanel;
  engine::Handle<engine::Object> IndicatorPanel;
  engine::Handle<engine::Object> ThemePanel;
  engine::Handle<engine::Object> MainFooter;
  // Switches the home scene's footer tab.
  std::function<void(int)> ChooseNewPanel;

  void ChoseTheme();
  engine::Routine GetPictureAndShowIt();

  // What unlocks the room at `index`: the room before it, complete.
  [[nodiscard]] static std::string UnlockRule(int index);
  // floor(100 * bought / count) as the card shows it; 0 for an empty room.
  [[nodiscard]] static int Percent(int bought, int count);

  static void RegisterOperations(engine::OperationTableOf<CatalogItem>& ops);

 private:
  void OnShow() override;
};

}  // namespace home
