/*
 * Draws all go through one replaceable source, held in a function-local static that Current()
 * fills from entropy on first use. The Random functions forward to it, Seed and SetSource swap it
 * for good, and ScopedSource holds the old one until its destructor restores it.
 */
#include "engine/random.h"

#include <random>

namespace engine {
namespace {

// PCG32 (O'Neill): small state, fast, good enough for a game.
class Pcg32 final : public RandomSource {
 public:
  explicit Pcg32(uint64_t seed) { Reseed(seed); }
  void Reseed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }
  uint32_t Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = uint32_t(old >> 59u);
    // The mask turns a rotation of 0 into a left shift of 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
  int NextInt(int a, int b) override {
    // Lemire's unbiased bounded draw.
    auto range = uint32_t(int64_t(b) - int64_t(a));
    uint64_t m = uint64_t(Next()) * range;
    auto low = uint32_t(m);
    if (low < range) {
      // This is 2^32 mod range, computed only when a redraw is possible. For range 6 it is 4, so
      // low words under 4 are drawn again.
      uint32_t threshold = -range % range;
      while (low < threshold) {
        m = uint64_t(Next()) * range;
        low = uint32_t(m);
      }
    }
    return int(int64_t(a) + int64_t(m >> 32));
  }
  float NextValue() override {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(Next() >> 8) / float((1u << 24) - 1);
  }
 private:
  uint64_t state_ = 0;
};

std::unique_ptr<RandomSource>& Current() {
  static std::unique_ptr<RandomSource> source = std::make_unique<Pcg32>(std::random_device{}());
  return source;
}

}  // namespace

namespace Random {

// An empty range returns a without using up a draw, which keeps NextInt's b > a precondition.
int Range(int a, int b) { return b <= a ? a : Current()->NextInt(a, b); }

float Range(float a, float b) { return a + (b - a) * Current()->NextValue(); }

float Value() { return Current()->NextValue(); }

void Seed(uint64_t seed) { Current() = std::make_unique<Pcg32>(seed); }

void SeedFromEntropy() {
  std::random_device rd;
  Seed((uint64_t(rd()) << 32) ^ rd());
}

void SetSource(std::unique_ptr<RandomSource> source) { Current() = std::move(source); }

ScopedSource::ScopedSource(std::unique_ptr<RandomSource> source)
    : previous_(std::move(Current())) {
  Current() = std::move(source);
}
ScopedSource::~ScopedSource() { Current() = std::move(previous_); }

}  // namespace Random

int ScriptedRandom::NextInt(int a, int b) {
  int v = next_int_ < ints_.size() ? ints_[next_int_++] : a;
  // A scripted 9 for [0, 5) comes out as 4.
  return std::clamp(v, a, b - 1);
}

float ScriptedRandom::NextValue() {
  return next_value_ < values_.size() ? values_[next_value_++] : 0.0f;
}

}  // namespace engine
