/*
 * Plays animation clips on an object and its children. Play picks a clip, resolves its track paths
 * to objects and lists the player with the world's ClipSystem, whose late step calls Advance.
 * Advance moves the time, writes the pose with Sample and then sends the events crossed with
 * RunEvents. Poses and events can run code that stops or restarts the player, so Play and Stop
 * both raise run_, and a step that sees it changed gives up at once.
 */
#include "engine/clip_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween_targets.h"
#include "engine/world.h"

namespace engine {

namespace {
// Frame times summed in floats drift; an event or an end this close counts
// as reached, so a 0.5 s clip at 60 frames a second ends on frame 30.
constexpr float kSlack = 1e-5f;
// A step crossing more loops than this (a stall on a very short loop) skips
// the rest.
constexpr int kMaxWrapsPerStep = 64;
}  // namespace

// The players that are playing, stepped once a frame in the Late phase.
class ClipSystem {
 public:
  explicit ClipSystem(World& world) {
    world.AddSystem(FramePhase::Late, [](World& w) { w.Service<ClipSystem>().Step(w.GetTime().DeltaTime()); });
  }
  void Add(ClipPlayer& player) {
    // A player stopped and played again before the next cleanup is still listed; adding it twice
    // would advance it twice a frame.
    if (player.listed_) return;
    player.listed_ = true;
    players_.push_back(Handle<ClipPlayer>(&player));
  }
  void Step(float dt) {
    // By index: events may start other players, which join this walk.
    for (size_t i = 0; i < players_.size(); ++i) {
      if (ClipPlayer* p = players_[i].get()) p->Advance(dt);
    }
    // Removal waits until the walk is over, so indices do not shift under it. Clearing listed_
    // lets a later Play add the player again.
    std::erase_if(players_, [](const Handle<ClipPlayer>& h) {
      ClipPlayer* p = h.get();
      if (p && p->IsPlaying()) return false;
      if (p) p->listed_ = false;
      return true;
    });
  }

 private:
  std::vector<Handle<ClipPlayer>> players_;
};

// The run is left out: its bindings point at the original's objects, so a copy starts idle.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : ComponentOf<ClipPlayer>(other), clips_(other.clips_), default_(other.default_), playOnShow_(other.playOnShow_) {}

void ClipPlayer::AddClip(AnimationClip clip) {
  auto shared = std::make_shared<const AnimationClip>(std::move(clip));
  // The first clip added becomes the default until SetDefaultClip names another.
  if (default_.empty()) default_ = shared->Name();
  // A clip of the same name is replaced in place. A run of the old one goes on, since current_
  // shares its ownership.
  auto same = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->Name() == shared->Name(); });
  if (same != clips_.end()) {
    *same = std::move(shared);
  } else {
    clips_.push_back(std::move(shared));
  }
}

void ClipPlayer::SetDefaultClip(std::string_view name) { default_ = std::string(name); }

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->Name() == name; });
  return it == clips_.end() ? nullptr : it->get();
}

bool ClipPlayer::Play() {
  if (default_.empty()) {
    Log::Warning("clip player on \"" + GetObject().Name() + "\" has no clip to play");
    return false;
  }
  return Play(default_);
}

bool ClipPlayer::Play(std::string_view name) {
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->Name() == name; });
  if (it == clips_.end()) {
    Log::Warning("clip player on \"" + GetObject().Name() + "\" has no clip \"" + std::string(name) + "\"");
    return false;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("clip \"" + std::string(name) + "\" not played: \"" + GetObject().Name() + "\" is inactive");
    return false;
  }
  // Also restarts a clip that is already playing. current_ has to be set before Bind, which reads
  // its tracks. No pose is written here; the first comes from the next Advance, already one dt
  // into the clip.
  current_ = *it;
  time_ = 0;
  playing_ = true;
  ++run_;
  reported_.assign(current_->Events().size(), false);
  Bind();
  GetWorld().Service<ClipSystem>().Add(*this);
  return true;
}

void ClipPlayer::Stop() {
  playing_ = false;
  // Time, pose and bindings stay as they are, so Sample can finish its walk when a track hides the
  // player's own object.
  ++run_;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return playing_ && current_ && current_->Name() == name; }

float ClipPlayer::ClipLength(std::string_view name) const {
  const AnimationClip* clip = GetClip(name);
  return clip ? clip->Length() : 0;
}

void ClipPlayer::OnShow() {
  if (playOnShow_) Play();
}

void ClipPlayer::OnHide() {
  if (playing_) Stop();
}

void ClipPlayer::Bind() {
  // Paths are looked up once per play, not per frame.
  bindings_.clear();
  for (const ClipTrack& track : current_->Tracks()) {
    Object* target = track.path.empty() ? &GetObject() : GetObject().FindChild(track.path);
    if (!target) {
      Log::Warning("clip \"" + current_->Name() + "\" on \"" + GetObject().Name() + "\": no child \"" + track.path +
                   "\"");
      continue;
    }
    // The track pointer is borrowed from the clip and stays valid because current_ holds that clip
    // until the next Play, which binds anew.
    bindings_.push_back({&track, Handle<Object>(target)});
  }
}

namespace {

void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

void Apply(Object& target, ClipProperty property, float value) {
  Transform& t = target.GetTransform();
  switch (property) {
    case ClipProperty::PositionX:
    case ClipProperty::PositionY:
    case ClipProperty::PositionZ: {
      Vec3 p = t.LocalPosition();
      // Relies on the X, Y and Z values following each other in the enum: PositionY minus
      // PositionX is axis 1. Scale and colour channels are indexed the same way.
      SetAxis(p, static_cast<int>(property) - static_cast<int>(ClipProperty::PositionX), value);
      t.SetLocalPosition(p);
      return;
    }
    case ClipProperty::ScaleX:
    case ClipProperty::ScaleY:
    case ClipProperty::ScaleZ: {
      Vec3 s = t.LocalScale();
      SetAxis(s, static_cast<int>(property) - static_cast<int>(ClipProperty::ScaleX), value);
      t.SetLocalScale(s);
      return;
    }
    case ClipProperty::RotationZ: {
      Vec3 e = t.LocalEulerAngles();
      t.SetLocalEulerAngles({e.x, e.y, value});
      return;
    }
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
    case ClipProperty::ColorA: {
      auto* colorable = target.GetComponent<Colorable>();
      if (!colorable) return;
      Color c = colorable->GetColor();
      float* channel[] = {&c.r, &c.g, &c.b, &c.a};
      *channel[static_cast<int>(property) - static_cast<int>(ClipProperty::ColorR)] = value;
      colorable->SetColor(c);
      return;
    }
    case ClipProperty::Active: {
      bool active = value >= 0.5f;
      if (target.ActiveSelf() != active) target.SetActive(active);
      return;
    }
  }
}

}  // namespace

void ClipPlayer::Sample(float time) {
  for (const Binding& b : bindings_) {
    // A target destroyed since Play leaves an empty handle, and its track is skipped.
    if (Object* target = b.target.get()) Apply(*target, b.track->property, b.track->curve.Evaluate(time));
  }
}

bool ClipPlayer::RunEvents(const AnimationClip& clip, float from, float to, bool toEnd) {
  // Segments of one run are [from, to): an event on a frame boundary runs
  // once. A segment that starts a run (from 0) also takes events at 0.
  const float lower = from <= 0 ? -std::numeric_limits<float>::infinity() : from + kSlack;
  // Both bounds move by kSlack, so neighbouring segments still meet: with a boundary at 0.2, an
  // event at 0.2 runs in the segment ending there and is below the next one's lower bound of
  // 0.20001.
  const float upper = to + kSlack;
  const unsigned run = run_;
  const auto& events = clip.Events();
  for (size_t i = 0; i < events.size(); ++i) {
    const ClipEvent& e = events[i];
    if (e.time < lower) continue;
    // Stopping at the first later event counts on the events being in time order.
    if (toEnd ? e.time > upper : e.time >= upper) break;
    int reached = GetObject().SendMessage(e.operation, e.argument);
    // The run is compared before reported_ is read, because a Play inside the message resizes it
    // for another clip. Each event warns at most once per run.
    if (reached == 0 && run == run_ && !reported_[i]) {
      reported_[i] = true;
      Log::Warning("clip \"" + clip.Name() + "\" event \"" + e.operation + "\" reached no component on \"" +
                   GetObject().Name() + "\"");
    }
    if (run != run_) return false;
  }
  return true;
}

void ClipPlayer::Advance(float dt) {
  if (!playing_ || !current_ || dt <= 0) return;
  const std::shared_ptr<const AnimationClip> clip = current_;  // an event may replace it
  const unsigned run = run_;
  // A pose that hides the player's own object stops the run before its events.
  auto sampled = [&](float time) {
    Sample(time);
    return run == run_;
  };
  const float length = clip->Length();
  float from = time_;
  float to = time_ + dt;
  if (clip->Loops()) {
    if (length <= 0) {
      // A loop without length holds its first pose, sends no events and plays until stopped; the
      // wrap loop below could not advance it.
      Sample(0);
      return;
    }
    // Each pass finishes one loop. With length 0.5, time 0.4 and dt 0.7, to is 1.1: the passes
    // cover 0.4 to 0.5 and 0 to 0.5, leaving 0 to 0.1 for the code after the loop.
    for (int wraps = 0; to + kSlack >= length; ++wraps) {
      if (wraps >= kMaxWrapsPerStep) {
        to = std::fmod(to, length);
        break;
      }
      if (!sampled(length) || !RunEvents(*clip, from, length, true)) return;
      from = 0;
      // kSlack lets a loop end slightly early, which would leave a tiny negative time.
      to = std::max(0.0f, to - length);
    }
    // Stored before the pose and events, since a Play from one of them sets time_ to 0 and a later
    // write would undo that.
    time_ = to;
    if (sampled(to)) RunEvents(*clip, from, to, false);
    return;
  }
  if (to + kSlack >= length) {
    time_ = length;
    // Ends the run only if it is still the same one; otherwise a clip started by the last event
    // would be stopped at once.
    if (sampled(length) && RunEvents(*clip, from, length, true)) playing_ = false;
    return;
  }
  time_ = to;
  if (sampled(to)) RunEvents(*clip, from, to, false);
}

RoutineAwait WhilePlaying(ClipPlayer& player) {
  // Holds a handle, not the reference, so the wait also ends when the player is destroyed.
  return While([h = player.Self()] { return h && h->IsPlaying(); });
}

}  // namespace engine
