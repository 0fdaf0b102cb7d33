/*
 * Fills the home's labels from the shared GameMode, settles a level left by quitting, and opens
 * the level-start panel on play. The first frame settles the heart before it refreshes, so the
 * labels show the reduced count. GameMode and AudioController are looked up on each call, and the
 * work that needs a missing one is skipped.
 */
#include "app/plain_home.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/random.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "play/start_panel.h"

namespace app {

namespace {
constexpr float kTuneDelay = 2.0f;
}  // namespace

void PlainHome::OnShow() { Refresh(); }

void PlainHome::OnFirstFrame() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // The app was left during a level: that level is given up.
  if (mode->isQuit) {
    // Infinite hearts cost nothing, and a count of 0 stays 0.
    if (!mode->isInfinteHeart && mode->HeartCount > 0) mode->HeartCount -= 1;
    // Cleared and then saved, so the same quit is not charged again.
    mode->isQuit = false;
    mode->Saving();
  }
  Refresh();
  state::AudioController* audio = state::AudioController::Instance.get();
  if (mode->Music && audio) {
    const auto tune = engine::Random::Range(0, 2) == 0 ? state::AudioNames::Decor1 : state::AudioNames::Decor2;
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(tune)) music->PlayDelayed(kTuneDelay);
  }
}

void PlainHome::Refresh() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Levels count from zero: Level 0 reads as 1.
  if (LevelTXT) LevelTXT->SetText("مرحله " + std::to_string(mode->Level + 1));
  if (CoinTXT) CoinTXT->SetText(std::to_string(mode->Coin));
  if (HeartTXT) HeartTXT->SetText(std::to_string(mode->HeartCount));
  if (NoHeartTXT) NoHeartTXT->GetObject().SetActive(false);
}

void PlainHome::Play() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlayButtonSound(state::AudioNames::pause_touch);
  // The level-start panel takes it from here: extras, then the level or the no-heart panel.
  if (engine::Object* canvas = GetWorld().Find("DecorMainCanvas")) GetWorld().Instantiate(play::MakeStartPanel(), canvas);
}

}  // namespace app
