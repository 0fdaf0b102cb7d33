/*
 * Draws the prize first and then animates the disk to it. Rotate picks the slice, the finished
 * sequence passes it to Spun, and Spun squares up the disk, starts Win and restarts the cooldown,
 * while Win grants the prize, plays its clip and closes the popup. The isRotating flag refuses
 * further spins from the first press until ClosePanel clears it.
 */
#include "home/social/fortune_wheel.h"

#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/wall_clock.h"
#include "home/social/left_main_panel.h"
#include "home/shop/pack_catalogue.h"
#include "home/widgets/popups.h"
#include "home/shop/small_popups.h"
#include "state/game_mode.h"
#include "state/player_limits.h"

namespace home {

namespace {
constexpr float kSpinSeconds = 6.3f;
constexpr float kSwingAt = 6.0f;
constexpr float kSwingSeconds = 0.6f;
constexpr float kSwingDegrees = 15;
constexpr float kUnlimitedHeartSeconds = 3600;
}  // namespace

// Changes the state in memory only; Win saves when the result is true. The unlimited hearts of
// slice 4 run for 3600 seconds, one hour from now.
bool GrantSlice(state::GameMode& mode, int slice) {
  switch (slice) {
    case 0: state::Grant(mode.Coin, 40); return true;
    case 1: state::Grant(mode.Freeze, 1); return true;
    case 2: state::Grant(mode.Coin, 15); return true;
    case 3: state::Grant(mode.Shuffle, 1); return true;
    case kUnlimitedHeartSlice: StartUnlimitedHearts(mode, kUnlimitedHeartSeconds, engine::WallClock::Now()); return true;
    case 5: state::Grant(mode.MagicWood, 1); return true;
    case 6: state::Grant(mode.Coin, 20); return true;
    case 7: state::Grant(mode.Magnet, 1); return true;
    default: return false;
  }
}

void FortuneWheel::RegisterOperations(engine::OperationTableOf<FortuneWheel>& ops) {
  ops.Add("Rotate", &FortuneWheel::Rotate);
  ops.Add("ClosePanel", &FortuneWheel::ClosePanel);
}

void FortuneWheel::Rotate() {
  if (isRotating) return;
  if (engine::Object* p = Pointer.get()) p->SetActive(false);
  isRotating = true;
  if (engine::Button* close = CloseBtn.get()) close->interactable = false;
  const int slice = engine::Random::Range(0, kWheelSlices);
  const int turns = engine::Random::Range(6, 10);
  const float finalAngle = float(slice) * kSliceDegrees;
  // Turning by -amount ends on the slice's own angle. For slice 3 with 6 turns, finalAngle is 135
  // and amount is 2160 + 225 = 2385; -2385 + 7 * 360 = 135. Slice 0 gets a whole extra turn, since
  // 360 - 0 is added.
  const float amount = float(turns) * 360 + (360 - finalAngle);
  engine::Object& disk = GetObject();
  engine::SequencePtr spin = engine::CreateSequence(disk);
  // Aims 15 degrees past the target, which gives the swing below something to bring back.
  spin->Append(engine::RotateTo(disk, -kSwingDegrees - amount, kSpinSeconds, engine::RotateMode::FullTurn)
                   ->SetEase(engine::Ease::InOutQuart));
  // Starts 0.3 seconds before the long turn ends and runs until 6.6 seconds, so Spun is called
  // only after the swing.
  spin->Insert(kSwingAt, engine::RotateTo(disk, -amount, kSwingSeconds)->SetEase(engine::Ease::OutCubic));
  engine::Handle<FortuneWheel> self = Self();
  spin->OnComplete([self, slice] {
    if (FortuneWheel* wheel = self.get()) wheel->Spun(slice);
  });
}

void FortuneWheel::Spun(int slice) {
  // Replaces the accumulated turns with the plain angle, 0 to 315, so the disk rests exactly on
  // the slice.
  GetTransform().SetLocalEulerAngles({0, 0, float(slice) * kSliceDegrees});
  if (engine::Object* p = Pointer.get()) p->SetActive(true);
  // Started before the GameMode check, so the popup closes even when there is no state to update.
  StartRoutine(Win(slice));
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->isFortuneWhGot = false;
  mode->FortuneWhTime = engine::WallClock::Now();
  if (LeftMainPanel* column = LeftMainPanel::instance.get()) column->timeToNextFortuneWh = 0;
  mode->Saving();
}

engine::Routine FortuneWheel::Win(int slice) {
  engine::ClipPlayer* clip = nullptr;
  // A slice without a holder or clip leaves clip null: the prize is still granted and the popup
  // closes without waiting.
  if (engine::Object* gifts = Gifts.get(); gifts && slice >= 0 && size_t(slice) < gifts->ChildCount()) {
    engine::Object* holder = gifts->Child(size_t(slice));
    if (holder->ChildCount() > 0) clip = holder->Child(0)->GetComponent<engine::ClipPlayer>();
  }
  if (clip) {
    clip->GetObject().SetActive(true);
    clip->Play();
  }
  // Granted and saved before the wait, so the prize does not depend on the clip reaching its end.
  if (state::GameMode* mode = state::GameMode::Instance.get(); mode && GrantSlice(*mode, slice)) mode->Saving();
  if (clip) co_await engine::WhilePlaying(*clip);
  ClosePanel();
  if (engine::Button* close = CloseBtn.get()) close->interactable = true;
}

void FortuneWheel::ClosePanel() {
  if (LeftMainPanel* column = LeftMainPanel::instance.get())
    if (engine::Object* main = column->MainPanel.get()) main->SetActive(true);
  CloseHomePopup(GetObject());
  isRotating = false;
}

}  // namespace home
