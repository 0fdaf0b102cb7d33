#pragma once
// The home screen's calls into the sound service, which may be missing in
// small test scenes.
#include "state/audio_controller.h"

namespace home {

inline void PlayButtonSound() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    audio->PlayButtonSound(state::AudioNames::pause_touch);
}
inline void PlaySound(state::AudioNames name) {
  if (state::AudioController* audio = state::AudioController::Instance.get()) audio->PlaySound(name);
}
inline void PlayCoinSound(state::AudioNames name) {
  if (state::AudioController* audio = state::AudioController::Instance.get()) audio->PlayCoinSound(name);
}

}  // namespace home
