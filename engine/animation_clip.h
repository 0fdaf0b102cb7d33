#pragma once
// A named clip: keyframed properties of an object and of its children, and
// events that call an operation by name at a time. Clips are data; a
// ClipPlayer plays them on its object.
#include <any>
#include <string>
#include <vector>

#include "engine/animation_curve.h"

namespace engine {

// What a track drives. Positions, scales and the rotation are local; the
// colour channels go through the target's Colorable component; Active shows
// the target while the curve is at 0.5 or more and hides it below.
enum class ClipProperty {
  PositionX, PositionY, PositionZ,
  ScaleX, ScaleY, ScaleZ,
  RotationZ,
  ColorR, ColorG, ColorB, ColorA,
  Active,
};

struct ClipTrack {
  std::string path;  // child path from the player's object ("a/b"); "" for the object itself
  ClipProperty property;
  AnimationCurve curve;
};

struct ClipEvent {
  float time;
  std::string operation;  // called by name on the player's object
  std::any argument;      // empty for an operation without one
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

  AnimationClip& AddTrack(std::string path, ClipProperty property, AnimationCurve curve);
  AnimationClip& AddEvent(float time, std::string operation, std::any argument = {});
  // Seconds of one run; without it, the time of the last key or event.
  AnimationClip& SetLength(float seconds);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] float Length() const;
  // A looping clip starts again at its end and plays until stopped.
  [[nodiscard]] bool Loops() const { return loop_; }
  [[nodiscard]] const std::vector<ClipTrack>& Tracks() const { return tracks_; }
  // In time order (equal times keep the order added).
  [[nodiscard]] const std::vector<ClipEvent>& Events() const { return events_; }

 private:
  std::string name_;
  bool loop_;
  float length_ = -1;  // below 0: taken from the keys and events
  std::vector<ClipTrack> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace engine
