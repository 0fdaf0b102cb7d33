#pragma once
// An offer popup that sells one pack, in either scene. Its buy buttons call
// TakeGift with their catalogue index; its close button ClosePanel (or
// GameOverPackClose on the game-over offer of a level).
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/world.h"

namespace home {

class OfferPanel final : public engine::ComponentOf<OfferPanel> {
 public:
  engine::Handle<engine::Label> Title;  // the opener may set it
  // Game-over offer: home (true) or the final game-over panel (false).
  // At home: the gem offer of the room upgrade panel.
  bool LeaveToDecor = false;
  engine::Template GameOverPanel;
  engine::Template NextLevelPanel;

  // Grants the pack through the catalogue and closes the popup (0.5 s later
  // at home). Its buttons act once: they are off from the first tap.
  void TakeGift(int index);
  void ClosePanel();
  // Declining the game-over offer costs a heart (not while hearts are
  // unlimited, never below 0) once, in the save that clears isQuit, then
  // goes home or to the final panel.
  void GameOverPackClose();
  // What an opener in the level scene sets by message ("SetTitle", "SetLeaveToDecor").
  void SetTitle(std::string title);
  void SetLeaveToDecor(bool leaveToDecor) { LeaveToDecor = leaveToDecor; }

  static void RegisterOperations(engine::OperationTableOf<OfferPanel>& ops);

 private:
  void Close();
};

}  // namespace home
