/*
 * Carries out the button presses of the loss and no-heart panels against the shared GameMode. The
 * two continues take coins, clear the pause, combo and touch flags and close the panel; without
 * enough coins they open the offer instead. NoEmptyGameOver takes a heart and brings up the final
 * panel, from which ResetButton replays the level or, with no heart left, swaps in the no-heart
 * panel. AddHeart sells a heart there and then starts the chosen extras. Handlers that change
 * coins save after the change.
 */
#include "play/game_over.h"

#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "state/decor_panel_shared.h"
#include "play/header_ui_triple.h"
#include "play/level_panels.h"
#include "play/timed_extras.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/scene_controller.h"

namespace play {

void GameOver::OnShow() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (engine::Label* coins = CoinText.get()) coins->SetText(std::to_string(mode->Coin));
  // Level counts from 0, so level 0 is shown as 1.
  if (engine::Label* title = Titletxt.get()) title->SetText("مرحله " + std::to_string(mode->Level + 1));
}

void GameOver::Lock() { LockButtons(GetObject()); }

void GameOver::LosingTimeButton() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Checked before Lock, so the panel still takes taps once the offer closes. With 119 coins the
  // offer opens; with 120 the continue goes through and leaves 0.
  if (mode->Coin < kTimeOutContinuePrice) {
    OpenGameoverPack(false);
    return;
  }
  Lock();
  mode->Coin -= kTimeOutContinuePrice;
  GetWorld().Destroy(GetObject());
  // The time is set, not added: it replaces the 10 s that TimerClock leaves behind at time-out.
  // Setting it before the pause is lifted makes the next tick count from 80.
  if (HeaderUITriple* header = HeaderUITriple::Instance.get()) header->TimeRemaining = kTimeOutContinueSeconds;
  mode->isGamePaused = false;
  mode->isComboPaused = false;
  mode->isTouchDisable = false;
  RestartComboDrain();
  mode->DisableButtonsWithTag("OptionBTN", true);
  mode->Saving();
}

// Follows the time-out continue, but leaves the remaining time alone and runs the shuffle booster
// to free the full board.
void GameOver::resumeNoExtra() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (mode->Coin < kBoardFullContinuePrice) {
    OpenGameoverPack2(false);
    return;
  }
  Lock();
  mode->isGamePaused = false;
  mode->isComboPaused = false;
  mode->isTouchDisable = false;
  mode->Coin -= kBoardFullContinuePrice;
  RestartComboDrain();
  mode->DisableButtonsWithTag("OptionBTN", true);
  FreezeGuard(GetWorld());
  GetWorld().Destroy(GetObject());
  // Instantiating needs a build function, so a template without one only logs a warning.
  if (ShuffleOBJ.build) {
    GetWorld().Instantiate(ShuffleOBJ, GetWorld().Find(kLevelCanvas));
  } else {
    engine::Log::Warning("the board-full continue has no shuffle booster to run: set GameOver::ShuffleBooster");
  }
  if (engine::Object* shuffle = GetWorld().Find("ShuffleBTN"))
    if (engine::Object* icon = ChildAt(shuffle, {0}))
      if (auto* image = icon->GetComponent<engine::Image>()) image->material = nullptr;
  mode->Saving();
}

// The flag travels by message name, so the offer's component needs an operation called
// "SetLeaveToDecor".
void GameOver::OpenOffer(bool leaveToDecor) {
  engine::Object* offer = OpenPanel(GetWorld(), GameOverPackPanel, GetWorld().Find(kLevelCanvas));
  if (offer) offer->SendMessage("SetLeaveToDecor", leaveToDecor);
}

void GameOver::OpenGameoverPack(bool IsButton) {
  if (IsButton) ButtonSound();
  OpenOffer(true);
}

void GameOver::OpenGameoverPack2(bool IsButton) {
  if (IsButton) ButtonSound();
  OpenOffer(false);
}

void GameOver::NoEmptyGameOver() {
  Lock();
  LoseHeart();
  // The parent is read before the panel is destroyed, so that the next panel opens on the same
  // canvas.
  engine::Object* canvas = GetObject().Parent();
  GetWorld().Destroy(GetObject());
  PlaySound(state::AudioNames::sound_game_lose);
  if (engine::Object* panel = OpenPanel(GetWorld(), GameOverPanel, canvas)) GameOverMenu = ChildAt(panel, {0});
}

// Takes no heart itself, since NoEmptyGameOver has already done so; it only requires that one is
// left.
void GameOver::ResetButton() {
  ButtonSound();
  const state::GameMode* mode = state::GameMode::Instance.get();
  state::SceneController* scenes = state::SceneController::Find();
  if (!mode || !scenes) return;
  if (mode->HeartCount > 0) {
    Lock();
    ReleaseLevel();
    scenes->DecorTransitionS(true, false);
    return;
  }
  engine::Object* canvas = GetObject().Parent();
  Lock();
  GetWorld().Destroy(GetObject());
  (void)OpenPanel(GetWorld(), NoHeartPanel, canvas);
}

// Within a level this changes scene and passes the shop wish along. Elsewhere the panel just
// closes and the screen's buttons come back on.
void GameOver::leaveToDecor(bool isGotoShop) {
  ButtonSound();
  Lock();
  if (InLevel()) {
    ReleaseLevel();
    if (state::SceneController* scenes = state::SceneController::Find()) scenes->DecorTransitionS(false, isGotoShop);
    return;
  }
  GetWorld().Destroy(GetObject());
  state::EnableDisableBTNS(GetWorld(), true);
}

void GameOver::AddHeart() {
  ButtonSound();
  state::GameMode* mode = state::GameMode::Instance.get();
  state::SceneController* scenes = state::SceneController::Find();
  if (!mode) return;
  if (mode->Coin < kHeartPrice) {
    // Read before leaveToDecor, which may destroy this panel. In a level the transition carries
    // the shop request; outside one, the shop has to be opened here.
    const bool inLevel = InLevel();
    leaveToDecor(true);
    if (!inLevel && scenes && scenes->OpenShop) scenes->OpenShop();
    return;
  }
  Lock();
  mode->Coin -= kHeartPrice;
  mode->HeartCount += 1;
  if (state::HeartController* hearts = state::HeartController::Instance.get()) (void)hearts->UpdateHeartTimerUI(false);
  ReleaseLevel();
  // A heart bought in a level replays it, while one bought outside closes the panel and goes on
  // through TripleTransition.
  if (InLevel()) {
    if (scenes) scenes->DecorTransitionS(true, false);
  } else {
    GetWorld().Destroy(GetObject());
    if (scenes) scenes->TripleTransition(false);
  }
  mode->Saving();
  registration();
}

void GameOver::registration() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Indexed by the value of Extra, so this order must match the enum: magnet, timer, star.
  const bool chosen[] = {isExtraMagnet, isExtraTimer, isExtraStar};
  for (Extra e : kExtras)
    if (chosen[size_t(e)]) StartExtra(*mode, e);
}

void GameOver::LosingTime() {
  ButtonSound();
  CloseLast(GetWorld().Find(kLevelCanvas));
  // Back to play as the pause menu's resume does: a plain close left the level paused with no panel.
  ResumeLevel(GetWorld());
}

// The strings are the names callers use, so a renamed method should keep its string.
void GameOver::RegisterOperations(engine::OperationTableOf<GameOver>& ops) {
  ops.Add("ResetButton", &GameOver::ResetButton);
  ops.Add("LosingTimeButton", &GameOver::LosingTimeButton);
  ops.Add("resumeNoExtra", &GameOver::resumeNoExtra);
  ops.Add("NoEmptyGameOver", &GameOver::NoEmptyGameOver);
  ops.Add("OpenGameoverPack", &GameOver::OpenGameoverPack);
  ops.Add("OpenGameoverPack2", &GameOver::OpenGameoverPack2);
  ops.Add("leaveToDecor", &GameOver::leaveToDecor);
  ops.Add("AddHeart", &GameOver::AddHeart);
  ops.Add("LosingTime", &GameOver::LosingTime);
  ops.Add("registration", &GameOver::registration);
}

}  // namespace play
