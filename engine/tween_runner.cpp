/*
 * Steps a list of shared tweens once per Update and drops the ended ones. The factory methods
 * build a tween and hand it to Play, which files it in playing_, or in added_ while a step is
 * under way; Update walks playing_, sweeps it, then merges added_. Kill and query methods search
 * both lists, since a tween made in a callback may still be waiting, and pass over nested tweens,
 * which their sequence drives.
 */
#include "engine/tween_runner.h"

#include <algorithm>
#include "engine/bug.h"
#include "engine/world.h"

namespace engine {

TweenRunner::TweenRunner(World& world) {
  // Found again each frame rather than captured: the world owns the runner
  // and may outlive the system list's copy of this lambda.
  world.AddSystem(FramePhase::AfterFrame,
                  [](World& w) { w.Service<TweenRunner>().Update(w.GetTime().DeltaTime()); });
}

TweenRunner::~TweenRunner() {
  for (auto& t : playing_) t->Abandon();
  for (auto& t : added_) t->Abandon();
}

// The template body can live here because the To overloads below are what instantiate it. The
// caller's pointer and the runner's list share the tween.
template <class T>
TweenPtr TweenRunner::MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
  Play(tween);
  return tween;
}

TweenPtr TweenRunner::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValue(std::move(get), std::move(set), end, duration);
}
TweenPtr TweenRunner::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return MakeValue(std::move(get), std::move(set), end, duration);
}
TweenPtr TweenRunner::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeValue(std::move(get), std::move(set), end, duration);
}
TweenPtr TweenRunner::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeValue(std::move(get), std::move(set), end, duration);
}

TweenPtr TweenRunner::Rotate(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                             float duration, RotateMode mode) {
  auto tween = std::make_shared<RotationTween>(std::move(get), std::move(set), endDegrees, duration, mode);
  Play(tween);
  return tween;
}

SequencePtr TweenRunner::CreateSequence() {
  auto sequence = std::make_shared<Sequence>();
  Play(sequence);
  return sequence;
}

void TweenRunner::Play(const TweenPtr& tween) {
  // The null test comes first, so nothing is called on an empty pointer. The two searches catch a
  // second Play made before the first step, while Started() can still be false.
  bool fresh = tween && !tween->IsNested() && !tween->Started() && tween->IsActive() &&
               std::find(playing_.begin(), playing_.end(), tween) == playing_.end() &&
               std::find(added_.begin(), added_.end(), tween) == added_.end();
  if (!ENGINE_CHECK(fresh, "play each new tween once; parts of a sequence are played by their sequence")) return;
  (stepping_ ? added_ : playing_).push_back(tween);
}

void TweenRunner::Update(float dt) {
  stepping_ = true;
  // The list holds still during the walk (new tweens wait in added_), so
  // callbacks may make, kill and await tweens freely.
  for (const TweenPtr& tween : playing_) {
    // A tween put into a sequence after Play stays listed until the sweep; stepping it here too
    // would advance it twice in a frame. Tweens killed earlier in this walk still get the call.
    if (!tween->IsNested()) tween->Step(dt);
  }
  stepping_ = false;
  std::erase_if(playing_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
  if (!added_.empty()) {
    // Appending keeps the order of creation. A tween killed while it waited moves over as well and
    // goes in the next sweep.
    playing_.insert(playing_.end(), added_.begin(), added_.end());
    added_.clear();
  }
}

int TweenRunner::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
  // Collect first: completion callbacks may make or kill tweens.
  std::vector<TweenPtr> doomed;
  for (auto* list : {&playing_, &added_}) {
    for (const TweenPtr& t : *list) {
      if (t->IsActive() && !t->IsNested() && match(*t)) doomed.push_back(t);
    }
  }
  // The count covers what matched at collection, even if the callback of one kill ends another
  // tween in the list first.
  for (const TweenPtr& t : doomed) t->Kill(complete);
  return static_cast<int>(doomed.size());
}

int TweenRunner::Kill(const void* target, bool complete) {
  // Without this, null would match the tweens that have no target.
  if (!target) return 0;
  return KillWhere([target](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenRunner::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenRunner::IsTweening(const void* target) const {
  if (!target) return false;
  // Touches, unlike the Target() comparison in Kill, lets a sequence answer for its parts, so the
  // parts themselves are skipped.
  auto touches = [target](const TweenPtr& t) { return !t->IsNested() && t->Touches(target); };
  return std::any_of(playing_.begin(), playing_.end(), touches) ||
         std::any_of(added_.begin(), added_.end(), touches);
}

int TweenRunner::ActiveCount() const {
  auto active = [](const TweenPtr& t) { return t->IsActive() && !t->IsNested(); };
  return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), active) +
                          std::count_if(added_.begin(), added_.end(), active));
}

}  // namespace engine
