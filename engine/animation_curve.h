#pragma once
// A curve of keys with tangents, evaluated by cubic Hermite interpolation
// between neighbouring keys. Clips and flight templates keep their motion in
// these.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key, value per second
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time (equal times keep order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), flat at both ends.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  [[nodiscard]] static AnimationCurve Constant(float value);

  // Adds a key in time order; returns its index.
  int AddKey(Keyframe key);

  // The value at `time`; held at the first and last key's value outside the
  // keys; 0 for a curve without keys.
  [[nodiscard]] float Evaluate(float time) const;

  // Time of the last key; 0 without keys.
  [[nodiscard]] float LastKeyTime() const;
  [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }
  [[nodiscard]] bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
