#pragma once
// Plays named AnimationClips on its object: samples their tracks and calls
// their events by name, once a frame in the world's Late phase (after
// OnLateFrame), advancing by the scaled frame time. One clip plays at a time;
// playing another replaces it.
//
// Events run when the clip's time passes them, in time order; an event at the
// clip's end runs when a run ends. An event calls its operation on every
// component of the player's object that has it (Object::SendMessage); an
// event that reaches none is logged once per player.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class ClipPlayer : public ComponentOf<ClipPlayer> {
 public:
  ClipPlayer() = default;
  // A copy shares the clips and settings; it is not playing.
  ClipPlayer(const ClipPlayer& other);

  // Adds a clip (replacing one of the same name). The first clip added is
  // the default one.
  void AddClip(AnimationClip clip);
  void SetDefaultClip(std::string_view name);
  [[nodiscard]] const std::string& DefaultClip() const { return default_; }
  [[nodiscard]] const AnimationClip* GetClip(std::string_view name) const;
  // Plays the default clip whenever the object is shown.
  void SetPlayOnShow(bool play) { playOnShow_ = play; }

  // Plays the default clip from its start; false when there is none.
  bool Play();
  // Plays clip `name` from its start. False (logged) for an unknown name or
  // an inactive object.
  bool Play(std::string_view name);
  // Stops where it is; the pose stays.
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  // Seconds of one run of clip `name`; 0 for an unknown name.
  [[nodiscard]] float ClipLength(std::string_view name) const;
  // The clip playing or last played, and its time; null before any play.
  [[nodiscard]] const AnimationClip* CurrentClip() const { return current_.get(); }
  [[nodiscard]] float CurrentTime() const { return time_; }

  // Called by the world's clip step; `dt` in seconds.
  void Advance(float dt);

 private:
  friend class ClipSystem;
  struct Binding {
    const ClipTrack* track;
    Handle<Object> target;
  };
  void OnShow() override;
  void OnHide() override;
  void Bind();
  void Sample(float time);
  // Runs the events in [from, to), or [from, to] at the end of a run; false
  // once an event has stopped or replaced this run.
  bool RunEvents(const AnimationClip& clip, float from, float to, bool toEnd);

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::string default_;
  bool playOnShow_ = false;

  std::shared_ptr<const AnimationClip> current_;
  std::vector<Binding> bindings_;
  std::vector<bool> reported_;  // events already logged as reaching nothing
  float time_ = 0;
  bool playing_ = false;
  unsigned run_ = 0;     // goes up with every Play and Stop
  bool listed_ = false;  // in the world's list of players to step
};

// co_await WhilePlaying(player) in a routine: goes on once the player has
// stopped (or died); at once when it is not playing.
[[nodiscard]] RoutineAwait WhilePlaying(ClipPlayer& player);

}  // namespace engine
