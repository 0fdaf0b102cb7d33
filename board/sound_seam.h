#pragma once
// The board's way to the sound service and the vibration motor. Until a
// sound service is plugged in, the calls do nothing; tests plug in a recorder.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace board {

// The four ways the game plays a sound, as the sound service names them.
enum class SoundCall { PlaySound, PlayButtonSound, PlayCoinSound, PlayComboSound };

// One per world. `controller` is the sound service's entry; empty plays nothing.
struct SoundSeam {
  std::function<void(SoundCall, std::string_view)> controller;
};

// Plays `name` through the world's sound service, when one is plugged in.
void PlaySound(engine::World& world, std::string_view name);
void PlayButtonSound(engine::World& world, std::string_view name);
void PlayCoinSound(engine::World& world, std::string_view name);
void PlayComboSound(engine::World& world, std::string_view name);

// Vibrates when the player's vibration setting is on (no player state: off).
void Vibrate(int milliseconds, int amplitude);

}  // namespace board
