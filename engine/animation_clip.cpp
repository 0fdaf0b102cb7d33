/*
 * Builds a clip through chained calls and keeps its events sorted, so Length can take the latest
 * one from the back.
 */
#include "engine/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::AddTrack(std::string path, ClipProperty property, AnimationCurve curve) {
  tracks_.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation, std::any argument) {
  // A negative time is moved to 0.
  ClipEvent event{std::max(0.0f, time), std::move(operation), std::move(argument)};
  // upper_bound places an event after those with an equal time.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  length_ = std::max(0.0f, seconds);
  return *this;
}

float AnimationClip::Length() const {
  // A length that was set wins even if keys lie beyond it, and 0 counts as set.
  if (length_ >= 0) return length_;
  float end = 0;
  for (const ClipTrack& t : tracks_) end = std::max(end, t.curve.LastKeyTime());
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

}  // namespace engine
