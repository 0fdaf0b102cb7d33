#pragma once
// The global random generator. The game never seeds it; it is seeded from
// entropy at start-up. Tests seed it, or install a scripted source.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Where the draws come from. The default is a seeded PCG32; tests may put a
// scripted source in its place to force exact choices.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Integer in [a, b); only called with b > a.
  virtual int NextInt(int a, int b) = 0;
  // Float in [0, 1], both ends included.
  virtual float NextValue() = 0;
};

namespace Random {
// Integer from a to b - 1; a when b <= a.
[[nodiscard]] int Range(int a, int b);
// Float from a to b, both ends included.
[[nodiscard]] float Range(float a, float b);
// Float from 0 to 1, both ends included.
[[nodiscard]] float Value();

void Seed(uint64_t seed);
void SeedFromEntropy();

// Replaces the source until the returned guard dies (or for good with
// SetSource). Not thread safe: the game draws only on the loop thread.
void SetSource(std::unique_ptr<RandomSource> source);
class ScopedSource {
 public:
  explicit ScopedSource(std::unique_ptr<RandomSource> source);
  ~ScopedSource();
  ScopedSource(const ScopedSource&) = delete;
  ScopedSource& operator=(const ScopedSource&) = delete;
 private:
  std::unique_ptr<RandomSource> previous_;
};

// "In random order": one key per element, sorted by key, equal keys keep their
// order.
template <class T>
void Shuffle(std::vector<T>& items) {
  std::vector<std::pair<float, size_t>> keys(items.size());
  for (size_t i = 0; i < items.size(); ++i) keys[i] = {Value(), i};
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<T> out;
  out.reserve(items.size());
  for (const auto& k : keys) out.push_back(std::move(items[k.second]));
  items = std::move(out);
}
}  // namespace Random

// Plays back fixed draws in order (ints and values each from their own list),
// then falls back to zeros; handy for testing exact choices.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom(std::vector<int> ints, std::vector<float> values = {})
      : ints_(std::move(ints)), values_(std::move(values)) {}
  int NextInt(int a, int b) override;
  float NextValue() override;
  [[nodiscard]] size_t IntsUsed() const { return next_int_; }
  [[nodiscard]] size_t ValuesUsed() const { return next_value_; }
 private:
  std::vector<int> ints_;
  std::vector<float> values_;
  size_t next_int_ = 0;
  size_t next_value_ = 0;
};

}  // namespace engine
