/*
 * Shows and changes the player's name, avatar and the sound, music and vibration switches, all
 * kept in GameMode. The same component serves as a page with two views and as a popup, told apart
 * by isPanel: closing the page returns it to its main view, while closing the popup saves and
 * destroys it. Switches and avatar choices are saved at the tap; a typed name is saved when the
 * component hides or the popup closes. Names pass through CleanName both when typed and when read
 * from storage.
 */
#include "home/social/setting.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/graphic.h"
#include "engine/haptics.h"
#include "engine/object_tweens.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "home/social/player_name.h"
#include "home/widgets/popups.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"

namespace home {

engine::Handle<Setting> Setting::Instance;

namespace {

// Seconds between switching music on and the start of the tune.
constexpr float kTuneDelay = 2.0f;
// The same green SwitchRow gives a new track; change both together, or the colour will jump when
// the state is first shown.
constexpr engine::Color kTrackOn{90 / 255.0f, 190 / 255.0f, 110 / 255.0f, 1};
constexpr engine::Color kTrackOff{130 / 255.0f, 125 / 255.0f, 145 / 255.0f, 1};
constexpr int kProfileShopTab = 3;
// A short buzz when vibration is switched on, so the player feels it works.
constexpr int kBuzzMs = 40;
constexpr int kBuzzAmplitude = 128;

void SetActive(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* p = o.get()) p->SetActive(on);
}
void SetChildActive(engine::Object* o, size_t child, bool on) {
  if (o && o->ChildCount() > child) o->Child(child)->SetActive(on);
}
// False when the child does not exist, so an avatar button without a lock counts as open.
bool ChildShown(engine::Object* o, size_t child) {
  return o && o->ChildCount() > child && o->Child(child)->ActiveSelf();
}

// A name stored by an older build (or edited by hand) may hold what typing
// can no longer give: the same filter, applied where it is read.
const std::string& StoredName(state::GameMode& mode) {
  // The cleaned name replaces the stored one in memory; it reaches storage with the next Saving
  // call.
  mode.UserName = CleanName(mode.UserName);
  return mode.UserName;
}

}  // namespace

void Setting::RegisterOperations(engine::OperationTableOf<Setting>& ops) {
  ops.Add("SFX", &Setting::SFX);
  ops.Add("Music", &Setting::Music);
  ops.Add("Vibration", &Setting::Vibration);
  ops.Add("GoToProfile", &Setting::GoToProfile);
  ops.Add("GhangeProfile", &Setting::GhangeProfile);
  ops.Add("Close", &Setting::Close);
  ops.Add("Open", &Setting::Open);
  ops.Add("OnNameChange", &Setting::OnNameChange);
}

// An index outside the list gives an empty sprite, so a stale saved ProfileIndex cannot read past
// the end.
engine::Sprite Setting::Picture(int index) const {
  if (index < 0 || size_t(index) >= ProfileIMG.size()) return {};
  return ProfileIMG[size_t(index)];
}

void Setting::OnCreate() {
  if (!Instance) Instance = Self();
  if (state::GameMode* mode = state::GameMode::Instance.get()) (void)StoredName(*mode);
}

void Setting::OnFirstFrame() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (engine::TextInput* input = nameInputField.get()) input->SetTextWithoutNotify(StoredName(*mode));
  // The field was filled without notifying its listener, so OnNameChange does not run and the
  // label has to be set here.
  SetLabel(SetName, StoredName(*mode));
  ShowSwitches(*mode);
}

void Setting::ShowSwitches(const state::GameMode& mode) {
  // Zero seconds puts the knob in place at once; the slide is kept for taps.
  MoveKnob(SFXBTN, mode.SFX, 0);
  MoveKnob(MusicBTN, mode.Music, 0);
  MoveKnob(VibreBTN, mode.Vibration, 0);
  SetActive(SfxLine, !mode.SFX);
  SetActive(MusicLine, !mode.Music);
  SetActive(VibrationLine, !mode.Vibration);
}

void Setting::OnShow() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // The level's pause menu switches sound and music too: the page shows them as they are now.
  ShowSwitches(*mode);
  if (engine::Image* img = MainFormprofile.get()) img->sprite = Picture(mode->ProfileIndex);
  if (engine::TextInput* input = nameInputField.get()) input->SetText(StoredName(*mode));
}

void Setting::OnHide() {
  state::GameMode* mode = state::GameMode::Instance.get();
  const std::string typed = TypedName();
  // A blank field leaves the saved name as it was.
  if (mode && !IsBlank(typed)) {
    mode->UserName = typed;
    mode->Saving();
  }
  // The popup has closed itself already (or is being destroyed): closing
  // again would destroy whatever is now the canvas's last child.
  if (!isPanel) Close(false);
}

std::string Setting::TypedName() const {
  const engine::TextInput* input = nameInputField.get();
  return input ? CleanName(input->Text()) : std::string();
}

void Setting::OnNameChange() {
  engine::TextInput* input = nameInputField.get();
  if (!input) return;
  const std::string clean = CleanName(input->Text());
  // Writes back without notifying, so that the correction does not call this method again.
  if (clean != input->Text()) input->SetTextWithoutNotify(clean);
  SetLabel(SetName, clean);
}

void Setting::MoveKnob(const engine::Handle<engine::Object>& knob, bool on, float seconds) {
  engine::Object* k = knob.get();
  if (!k) return;
  engine::RectTransform& rect = engine::RectOf(*k);
  // Colour changes at once even when the knob slides, so the track already shows the new state
  // during the move.
  const engine::Vec2 to{on ? kKnobOn : kKnobOff, 0};
  // The track behind the knob is green while on and grey while off.
  if (engine::Object* track = k->Parent())
    if (auto* face = track->GetComponent<engine::Graphic>()) face->color = on ? kTrackOn : kTrackOff;
  if (seconds <= 0) {
    rect.SetAnchoredPosition(to);
  } else {
    engine::AnchorMoveTo(rect, to, seconds);
  }
}

void Setting::SFX() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Switching off clicks and switching on is silent, because the click is requested while sound is
  // still on.
  if (mode->SFX) {
    PlayClick();  // before the switch, so that it is heard
    mode->SFX = false;
  } else {
    mode->SFX = true;
  }
  SetActive(SfxLine, !mode->SFX);
  MoveKnob(SFXBTN, mode->SFX, kKnobSeconds);
  mode->Saving();
}

void Setting::Music() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  PlayClick();
  state::AudioController* audio = state::AudioController::Instance.get();
  if (mode->Music) {
    mode->Music = false;
    if (audio)
      if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(state::AudioNames::NULL_)) music->Stop();
  } else {
    mode->Music = true;
    // Without an audio controller or any tunes the setting still switches and is saved; there is
    // just nothing to start.
    if (audio && !BGSounds.empty()) {
      const auto tune = BGSounds[size_t(engine::Random::Range(0, int(BGSounds.size())))];
      if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(kTuneDelay);
    }
  }
  SetActive(MusicLine, !mode->Music);
  MoveKnob(MusicBTN, mode->Music, kKnobSeconds);
  mode->Saving();
}

void Setting::Vibration() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  PlayClick();
  mode->Vibration = !mode->Vibration;
  // Checked after the flip, so the buzz comes when vibration goes on and not when it goes off.
  if (mode->Vibration) engine::Haptics::Get().Vibrate(kBuzzMs, kBuzzAmplitude);
  SetActive(VibrationLine, !mode->Vibration);
  MoveKnob(VibreBTN, mode->Vibration, kKnobSeconds);
  mode->Saving();
}

// Brings the avatar view in line with GameMode: clears the chosen marks, hides the locks of bought
// avatars, then marks the button whose name equals the saved index, "3" for index 3. The name
// label is left to the callers, which take it from different places.
void Setting::ShowProfilePage() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (engine::Image* img = ProfFormprofile.get()) img->sprite = Picture(mode->ProfileIndex);
  for (const auto& button : ProfBTN) SetChildActive(button.get(), 1, false);
  for (int owned : *mode->ProfsIndexes)
    if (owned >= 0 && size_t(owned) < ProfsOG.size()) SetChildActive(ProfsOG[size_t(owned)].get(), 2, false);
  const std::string chosen = std::to_string(mode->ProfileIndex);
  for (const auto& button : ProfBTN)
    if (engine::Object* b = button.get(); b && b->Name() == chosen) SetChildActive(b, 1, true);
  SetLabel(TitleTXT, "پروفایل");
}

void Setting::GoToProfile() {
  SetActive(MainBG, false);
  SetActive(ProfBG, true);
  SetActive(ClolsBtn, true);
  ShowProfilePage();
  state::GameMode* mode = state::GameMode::Instance.get();
  const std::string typed = TypedName();
  // A name typed but not saved yet wins, so the view matches what the player just entered; a blank
  // field falls back to the stored name.
  SetLabel(ProfName, !IsBlank(typed) ? typed : mode ? StoredName(*mode) : std::string());
}

void Setting::Close(bool isSFXallow) {
  if (isSFXallow) PlayClick();
  // The page is not destroyed: it goes back to its main view, which is also how OnHide leaves it
  // ready for the next show.
  if (!isPanel) {
    SetLabel(TitleTXT, "تنظیمات");
    SetActive(MainBG, true);
    SetActive(ProfBG, false);
    SetActive(ClolsBtn, false);
    return;
  }
  // The popup is saved and destroyed once; a second call, such as a double tap on the close
  // button, stops here.
  if (closed_) return;
  closed_ = true;
  state::GameMode* mode = state::GameMode::Instance.get();
  engine::World& world = GetWorld();
  if (mode) {
    const engine::Label* name = SetName.get();
    mode->UserName = name ? CleanName(name->Text()) : std::string();
    mode->Saving();
    if (const auto& setPicture = Links(world).SetPicture) setPicture(Picture(mode->ProfileIndex));
  }
  world.Destroy(GetObject());
  // Undoes the EnableDisableBTNS(false) of Open.
  EnableDisableBTNS(true);
}

void Setting::GhangeProfile(int Index) {
  const std::string name = std::to_string(Index);
  engine::Object* button = nullptr;
  for (const auto& b : ProfBTN)
    if (engine::Object* o = b.get(); o && o->Name() == name) {
      button = o;
      break;
    }
  if (!button) return;
  // Child 2 is the lock: the avatar is not owned, so the tap leads to the profile shop instead of
  // choosing it.
  if (ChildShown(button, 2)) {
    Close(true);
    if (const auto& choose = Links(GetWorld()).ChooseTab) choose(kProfileShopTab);
    return;
  }
  // Clear the marks on all buttons first, so that one avatar at most is shown as chosen.
  for (const auto& b : ProfBTN) SetChildActive(b.get(), 1, false);
  SetChildActive(button, 1, true);
  const engine::Sprite picture = Picture(Index);
  if (engine::Image* img = ProfFormprofile.get()) img->sprite = picture;
  if (engine::Image* img = MainFormprofile.get()) img->sprite = picture;
  // The large picture, the main view and the home screen all change now, before the choice is
  // stored.
  if (const auto& show = Links(GetWorld()).SetPicture) show(picture);
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->ProfileIndex = Index;
  mode->Saving();
}

void Setting::Open() {
  PlayClick();
  // Comes before OpenPopup, so the new popup's own buttons stay usable.
  EnableDisableBTNS(false);
  engine::Object* made = OpenPopup(GetWorld(), SettingPanel, kDecorMainCanvas);
  Setting* copy = made ? made->GetComponent<Setting>() : nullptr;
  if (!copy) return;
  // Close and OnHide on the copy depend on this flag; without it they would treat the popup as a
  // page and leave it open.
  copy->isPanel = true;
  copy->ShowProfilePage();
  state::GameMode* mode = state::GameMode::Instance.get();
  SetLabel(copy->ProfName, mode ? StoredName(*mode) : std::string());
  // The popup opens straight on the avatar view, with the close button showing since there is no
  // main view to return to.
  SetActive(copy->MainBG, false);
  SetActive(copy->ProfBG, true);
  SetActive(copy->ClolsBtn, true);
}

void Setting::EnableDisableBTNS(bool Condition) { SetButtonsInteractable(GetWorld(), Condition); }

}  // namespace home
