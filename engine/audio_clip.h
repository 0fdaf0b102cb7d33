#pragma once
// A sound in memory: mono signed 16-bit PCM.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioRate = 44100;

struct AudioClip {
  std::string name;
  int sampleRate = kAudioRate;
  std::vector<int16_t> samples;
  // Set on a clip still being made on another thread: returns once `samples`
  // is whole. Read `samples` only after calling it.
  std::function<void()> awaitMade;
  // Set with awaitMade by a maker that can tell without waiting: true once
  // `samples` is whole. Asking tells the maker the clip is wanted now.
  std::function<bool()> ready;
  [[nodiscard]] float Length() const { return sampleRate > 0 ? float(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
