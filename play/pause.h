#pragma once
// Pause: the level's pause button "PauseBTN" and the pause menu with the
// sound, music and vibration toggles, a leave that costs a heart and a
// direct exit home that costs none.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"
#include "state/audio_names.h"

namespace play {

class Pause final : public engine::ComponentOf<Pause> {
 public:
  engine::Template PausePanel, leavePanel;
  engine::Handle<engine::Object> PauseMenu;
  engine::Handle<engine::Object> SFXLine, MusicLine, VibrationLine;
  std::vector<state::AudioNames> BGSounds{state::AudioNames::TripleBG1, state::AudioNames::TripleBG3,
                                          state::AudioNames::TripleBG5};

  void pause();
  void resume();
  void SFX();
  void Music();
  void Vibration();
  void LeavePause();
  void LeaveGame();
  void ExitToDecore();

  static void RegisterOperations(engine::OperationTableOf<Pause>& ops);

 private:
  void Close();
  engine::Handle<engine::Object> open_;  // the pause or leave panel open now
};

// Builds the pause button "PauseBTN" (top left of the level canvas) with its
// Pause and the two panel templates.
Pause& CreatePauseButton(engine::World& world, engine::Object& canvas);

}  // namespace play
