/*
 * Runs the pause menu from the button that carries the component: the level stops, a panel opens,
 * and its buttons call back into Pause. One handle, open_, tracks whichever of the pause and leave
 * panels is up, so Close works for both. The toggles flip a setting in GameMode, save it and show
 * or hide the bar across the button. The ways out are resume, which restarts the level, LeaveGame,
 * which takes a heart, and ExitToDecore, which just changes the scene.
 */
#include "play/pause.h"

#include "engine/random.h"
#include "engine/rect_transform.h"
#include "play/header_ui_triple.h"
#include "play/level_panels.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

namespace {

// A toggle whose child 0 is its off-mark, a red bar across it.
void Toggle(engine::World& w, Object& parent, const char* name, const char* text, engine::Vec2 at,
            std::function<void()> onClick) {
  engine::Button& b = ui::TextButton(w, name, parent, {240, 120}, at, text, ui::Rgb(90, 70, 150), std::move(onClick));
  Object& off = ui::Panel(w, "OffLine", b.GetObject(), {220, 18}, {}, ui::Rgb(230, 50, 60), 9).GetObject();
  off.GetTransform().SetLocalEulerAngles({0, 0, 35});
  off.SetSiblingIndex(0);  // the first child is the off-mark
  // Starts hidden, as for a setting that is on; pause() then shows it where the setting is off.
  off.SetActive(false);
}

// The panel's buttons hold a handle to their Pause, not a pointer, so a press after the component
// has gone does nothing.
engine::Template MakePausePanel(engine::Handle<Pause> owner) {
  return {"PausePanel", [owner](Object& root) {
            engine::World& w = root.GetWorld();
            Object& frame = *PanelShell(root, {880, 1000}, ui::Rgb(70, 42, 120)).Children()[0];
            Ribbon(frame, "توقف", 430);
            auto call = [owner](void (Pause::*fn)()) {
              return [owner, fn] {
                if (Pause* p = owner.get()) (p->*fn)();
              };
            };
            // The toggles are left out of ActsOnce because they must take repeated presses; the
            // three buttons below leave the menu, so one press is enough.
            Toggle(w, frame, "SFX", "صدا", {265, 180}, call(&Pause::SFX));
            Toggle(w, frame, "MusicBTN", "موسیقی", {0, 180}, call(&Pause::Music));
            Toggle(w, frame, "VibrBTN", "لرزش", {-265, 180}, call(&Pause::Vibration));
            ActsOnce(ui::TextButton(w, "ResumeBTN", frame, {560, 140}, {0, -60}, "ادامه", ui::Rgb(60, 170, 90),
                                    call(&Pause::resume)));
            ActsOnce(ui::TextButton(w, "HomeBTN", frame, {560, 140}, {0, -230}, "خانه", ui::Rgb(80, 120, 200),
                                    call(&Pause::ExitToDecore)));
            ActsOnce(ui::TextButton(w, "LeaveBTN", frame, {560, 140}, {0, -400}, "ترک مرحله", ui::Rgb(200, 70, 80),
                                    call(&Pause::LeavePause)));
          }};
}

// The order of the frame's children matters, because LeavePause reaches the level text by index.
// Counting the ribbon as 0, LevelRow is child 5, Level is child 1 of that row and LevelTXT is
// child 0 of Level.
engine::Template MakeLeavePanel(engine::Handle<Pause> owner) {
  return {"LeavePanel", [owner](Object& root) {
            engine::World& w = root.GetWorld();
            Object& frame = *PanelShell(root, {880, 900}, ui::Rgb(70, 42, 120)).Children()[0];
            Ribbon(frame, "ترک مرحله", 380);
            ui::Text(w, "Message", frame, {780, 200}, {0, 150}, "با ترک مرحله یک قلب از دست می‌دهی.", 48);
            ActsOnce(ui::TextButton(w, "LeaveBTN", frame, {560, 140}, {0, -180}, "ترک", ui::Rgb(200, 70, 80), [owner] {
              if (Pause* p = owner.get()) p->LeaveGame();
            }));
            ActsOnce(ui::TextButton(w, "StayBTN", frame, {560, 140}, {0, -340}, "می‌مانم", ui::Rgb(60, 170, 90), [owner] {
              if (Pause* p = owner.get()) p->resume();
            }));
            ui::Picture(w, "Heart", "heart", frame, {110, 110}, {-300, 20});
            Object& row = ui::Node(w, "LevelRow", frame, {500, 90}, {40, 20});
            ui::Picture(w, "Icon", "star", row, {80, 80}, {200, 0});
            Object& holder = ui::Node(w, "Level", row, {400, 90}, {-40, 0});
            ui::Text(w, "LevelTXT", holder, {400, 90}, {}, "", 52, true);
          }};
}

}  // namespace

void Pause::pause() {
  PauseLevel();
  ButtonSound();
  Object* panel = OpenPanel(GetWorld(), PausePanel, GetWorld().Find(kLevelCanvas));
  if (!panel) return;
  open_ = panel;
  PauseMenu = ChildAt(panel, {0});
  // The frame sits one level below the shell, and the toggles are found on it by name, so renaming
  // one in MakePausePanel loses its mark here.
  Object* frame = ChildAt(panel, {0, 0});
  auto mark = [frame](const char* name) -> Object* { return frame ? ChildAt(frame->FindChild(name), {0}) : nullptr; };
  SFXLine = mark("SFX");
  MusicLine = mark("MusicBTN");
  VibrationLine = mark("VibrBTN");
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  ShowObject(MusicLine, !mode->Music);
  ShowObject(SFXLine, !mode->SFX);
  ShowObject(VibrationLine, !mode->Vibration);
}

// Clears open_ as well, so a second call does nothing.
void Pause::Close() {
  if (Object* panel = open_.get()) ClosePanelOf(*panel);
  open_.reset();
}

// Serves the Resume button and the leave panel's Stay, so staying goes straight back to the level,
// not to the pause menu.
void Pause::resume() {
  ButtonSound();
  Close();
  ResumeLevel(GetWorld());
}

void Pause::SFX() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->SFX) {
    ButtonSound();  // heard before the sounds go off
    mode->SFX = false;
    ShowObject(SFXLine, true);
  } else {
    mode->SFX = true;
    ShowObject(SFXLine, false);
  }
  mode->Saving();
}

void Pause::Music() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  state::AudioController* audio = state::AudioController::Instance.get();
  if (!mode) return;
  mode->Music = !mode->Music;
  mode->Saving();
  ShowObject(MusicLine, !mode->Music);
  // The setting is already flipped and saved here, so a missing audio controller costs just the
  // change in playback.
  if (!audio) return;
  if (!mode->Music) {
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(state::AudioNames::NULL_)) music->Stop();
  } else if (!BGSounds.empty()) {
    // Picks a random index below the size, 0 to 2 with the three default tunes; an empty list
    // skips this branch and starts no music.
    const state::AudioNames tune = BGSounds[size_t(engine::Random::Range(0, int(BGSounds.size())))];
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(2);
  }
}

void Pause::Vibration() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->Vibration = !mode->Vibration;
  mode->Saving();
  ShowObject(VibrationLine, !mode->Vibration);
}

void Pause::LeavePause() {
  ButtonSound();
  engine::World& w = GetWorld();
  // The pause panel has to close first: open_ holds one panel, and overwriting it would leave the
  // pause panel with no handle to close it by. The level stays paused meanwhile.
  Close();
  Object* panel = OpenPanel(w, leavePanel, w.Find(kLevelCanvas));
  if (!panel) return;
  open_ = panel;
  if (HeaderUITriple* header = HeaderUITriple::Instance.get(); header && header->LevelTXT)
    SetText(ChildAt(panel, {0, 0, 5, 1, 0}), header->LevelTXT->Text());
  PauseMenu = ChildAt(panel, {0});
}

// Takes the heart and releases the level before saving and asking for the scene change. Without a
// scene controller the earlier steps still happen.
void Pause::LeaveGame() {
  ButtonSound();
  state::SceneController* scenes = state::SceneController::Find();
  LoseHeart();
  Close();
  ReleaseLevel();
  if (state::GameMode* mode = state::GameMode::Instance.get()) mode->Saving();
  if (scenes) scenes->DecorTransitionS(false, false);
}

// Calls neither LoseHeart nor ReleaseLevel and does not close the panel; the scene change is the
// sole step after the click.
void Pause::ExitToDecore() {
  ButtonSound();
  if (state::SceneController* scenes = state::SceneController::Find()) scenes->DecorTransitionS(false, false);
}

void Pause::RegisterOperations(engine::OperationTableOf<Pause>& ops) {
  ops.Add("pause", &Pause::pause);
  ops.Add("resume", &Pause::resume);
  ops.Add("SFX", &Pause::SFX);
  ops.Add("Music", &Pause::Music);
  ops.Add("Vibration", &Pause::Vibration);
  ops.Add("LeavePause", &Pause::LeavePause);
  ops.Add("LeaveGame", &Pause::LeaveGame);
  ops.Add("ExitToDecore", &Pause::ExitToDecore);
}

Pause& CreatePauseButton(engine::World& w, Object& canvas) {
  // Built without a click action, since that needs the Pause added below; the two templates wait
  // for its handle for the same reason.
  engine::Button& button =
      ui::TextButton(w, "PauseBTN", canvas, {120, 120}, {80, -340}, "II", ui::Rgb(90, 70, 150), nullptr);
  engine::RectOf(button.GetObject()).Place({0, 1}, {120, 120}, {80, -340});
  auto& pause = button.GetObject().AddComponent<Pause>();
  engine::Handle<Pause> self = &pause;
  button.onClick.AddSceneAction([self] {
    if (Pause* p = self.get()) p->pause();
  });
  pause.PausePanel = MakePausePanel(self);
  pause.leavePanel = MakeLeavePanel(self);
  return pause;
}

}  // namespace play
