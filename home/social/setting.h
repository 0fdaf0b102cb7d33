#pragma once
// The settings page: switches for sound effects, music and vibration, the
// player's name and a profile page on which the player picks an avatar.
// The same component on a copy of SettingPanel opened over the home screen
// (Open) is the profile popup. Everything chosen is saved at once.
//
// The page comes back on its main page whenever it is hidden; a name that
// is not blank is stored then. The popup stores whatever its name field
// holds when closed, blank included, and destroys its own object once.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/text_input.h"
#include "engine/world.h"
#include "state/audio_names.h"

namespace state {
class GameMode;
}

namespace home {

inline constexpr float kKnobOn = 65;
inline constexpr float kKnobOff = -65;
inline constexpr float kKnobSeconds = 0.3f;

class Setting final : public engine::ComponentOf<Setting> {
 public:
  // The first one created (the settings page of the home scene).
  static engine::Handle<Setting> Instance;

  engine::Handle<engine::TextInput> nameInputField;
  engine::Handle<engine::Label> SetName, ProfName, TitleTXT;
  engine::Handle<engine::Object> SFXBTN, MusicBTN, VibreBTN;            // the knobs
  engine::Handle<engine::Object> SfxLine, MusicLine, VibrationLine;     // the off-marks
  engine::Handle<engine::Object> MainBG, ProfBG, ClolsBtn;
  std::vector<engine::Handle<engine::Object>> ProfBTN;  // avatar buttons named "0", "1", ...: child 1 chosen mark, 2 lock
  std::vector<engine::Handle<engine::Object>> ProfsOG;  // avatar i at entry i: child 2 lock
  std::vector<engine::Sprite> ProfileIMG;               // avatar pictures by index
  engine::Handle<engine::Image> MainFormprofile, ProfFormprofile;
  engine::Template SettingPanel;
  bool isPanel = false;
  std::vector<state::AudioNames> BGSounds{state::AudioNames::Decor1, state::AudioNames::Decor2};

  void SFX();
  void Music();
  void Vibration();
  void GoToProfile();
  void GhangeProfile(int Index);
  void Close(bool isSFXallow);
  void Open();
  void OnNameChange();
  // Every active button of the loaded scenes, without exception.
  void EnableDisableBTNS(bool Condition);

  // The picture of avatar `index`; none for an index off the table.
  [[nodiscard]] engine::Sprite Picture(int index) const;

  static void RegisterOperations(engine::OperationTableOf<Setting>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnFirstFrame() override;
  void OnHide() override;
  void ShowProfilePage();
  // Knobs and off-marks as the player state has the three settings.
  void ShowSwitches(const state::GameMode& mode);
  void MoveKnob(const engine::Handle<engine::Object>& knob, bool on, float seconds);
  [[nodiscard]] std::string TypedName() const;
  bool closed_ = false;
};

}  // namespace home
