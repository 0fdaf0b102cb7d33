/*
 * Passes the four sound calls, each marked with its SoundCall kind, to the controller in the
 * world's SoundSeam. Vibration takes a separate route, through the player's setting in GameMode to
 * the haptics backend.
 */
#include "board/sound_seam.h"

#include "engine/haptics.h"
#include "engine/world.h"
#include "state/game_mode.h"

namespace board {
namespace {

void Play(engine::World& world, SoundCall call, std::string_view name) {
  const SoundSeam& seam = world.Service<SoundSeam>();
  // Calling an empty std::function throws, so it is tested first.
  if (seam.controller) seam.controller(call, name);
}

}  // namespace

void PlaySound(engine::World& world, std::string_view name) { Play(world, SoundCall::PlaySound, name); }
void PlayButtonSound(engine::World& world, std::string_view name) { Play(world, SoundCall::PlayButtonSound, name); }
void PlayCoinSound(engine::World& world, std::string_view name) { Play(world, SoundCall::PlayCoinSound, name); }
void PlayComboSound(engine::World& world, std::string_view name) { Play(world, SoundCall::PlayComboSound, name); }

void Vibrate(int milliseconds, int amplitude) {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (mode && mode->Vibration) engine::Haptics::Get().Vibrate(milliseconds, amplitude);
}

}  // namespace board
