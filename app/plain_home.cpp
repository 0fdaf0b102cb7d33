#include "app/plain_home.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/random.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"

namespace app {

namespace {
constexpr float kTuneDelay = 2.0f;
}  // namespace

void PlainHome::RegisterOperations(engine::OperationTableOf<PlainHome>& ops) {
  ops.Add("TimerHeart", &PlainHome::TimerHeart);
}

void PlainHome::OnShow() {
  Refresh();
  Hearts.Show();
}

void PlainHome::OnFirstFrame() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // The app was left during a level: that level is given up.
  if (mode->isQuit) {
    if (!mode->isInfinteHeart && mode->HeartCount > 0) mode->HeartCount -= 1;
    mode->isQuit = false;
    mode->Saving();
  }
  Refresh();
  state::AudioController* audio = state::AudioController::Instance.get();
  if (mode->Music && audio) {
    const auto tune = engine::Random::Range(0, 2) == 0 ? state::AudioNames::Decor1 : state::AudioNames::Decor2;
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(kTuneDelay);
  }
  InvokeRepeating("TimerHeart", 0, state::HeartLabel::kTick);
}

void PlainHome::TimerHeart() {
  Hearts.Tick();
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (mode && mode->HeartCount > 0 && NoHeartTXT) NoHeartTXT->GetObject().SetActive(false);
}

void PlainHome::Refresh() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (LevelTXT) LevelTXT->SetText("مرحله " + std::to_string(mode->Level + 1));
  if (CoinTXT) CoinTXT->SetText(std::to_string(mode->Coin));
  if (engine::Label* hearts = Hearts.HeartCountText.get()) hearts->SetText(std::to_string(mode->HeartCount));
  if (NoHeartTXT) NoHeartTXT->GetObject().SetActive(false);
}

void PlainHome::Play() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlayButtonSound(state::AudioNames::pause_touch);
  const state::GameMode* mode = state::GameMode::Instance.get();
  state::SceneController* scenes = state::SceneController::Find();
  if (!mode || !scenes) return;
  if (mode->HeartCount > 0) {
    scenes->TripleTransition(false);
  } else if (NoHeartTXT) {
    NoHeartTXT->GetObject().SetActive(true);
  }
}

}  // namespace app
