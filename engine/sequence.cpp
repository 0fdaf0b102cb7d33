/*
 * Keeps a list of parts with start times and, on each step, advances the parts already reached to
 * their own local time. Each way of adding a part goes through Accepts and then Place, which grows
 * the duration. Callbacks and gaps are WaitTween parts too, so Play walks one kind of entry.
 */
#include "engine/sequence.h"

#include <algorithm>

#include "engine/bug.h"

namespace engine {

Sequence::Sequence() : Tween(0) { isSequence_ = true; }

bool Sequence::Accepts(const TweenPtr& tween) const {
  bool ok = tween && tween.get() != this && !tween->IsNested() && !tween->Started() &&
            tween->IsActive() && !Started() && IsActive();
  return ENGINE_CHECK(ok, "sequence parts must be new tweens, added in the call that made the sequence");
}

// With spans of 2 and then 3, an Append and a Join both land at 0 and the duration becomes 3,
// where the next Append starts.
void Sequence::Place(const TweenPtr& tween, float at) {
  at = std::max(0.0f, at);
  tween->nested_ = true;
  parts_.push_back({tween, at});
  lastAt_ = at;
  SetDuration(std::max(Duration(), at + tween->Span()));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (Accepts(tween)) Place(tween, Duration());
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (Accepts(tween)) Place(tween, lastAt_);
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
  if (Accepts(tween)) Place(tween, time);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  return Append(std::make_shared<WaitTween>(seconds));
}

Sequence& Sequence::AppendCallback(Callback callback) {
  auto call = std::make_shared<WaitTween>(0.0f);
  call->OnComplete(std::move(callback));
  return Append(call);
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
  auto call = std::make_shared<WaitTween>(0.0f);
  call->OnComplete(std::move(callback));
  return Insert(time, call);
}

bool Sequence::Touches(const void* target) const {
  if (!IsActive()) return false;
  if (Tween::Touches(target)) return true;
  return std::any_of(parts_.begin(), parts_.end(),
                     [target](const Part& p) { return p.tween->Touches(target); });
}

void Sequence::Play(float time) {
  // Parts are not added once playing; a callback that kills the sequence
  // stops the walk, and the parts are dropped after it.
  walking_ = true;
  for (const Part& part : parts_) {
    if (!IsActive()) break;
    // At time 1.5 a part placed at 1 is advanced to 0.5. The slack admits a part when rounding
    // leaves time just short of its start, and max keeps the result from going negative.
    if (time + kTweenTimeSlack >= part.at) part.tween->AdvanceTo(std::max(0.0f, time - part.at));
  }
  walking_ = false;
  if (dropParts_) parts_.clear();
}

void Sequence::Released() {
  // Clearing during the walk would invalidate the loop in Play and could destroy the tween whose
  // callback is running.
  if (walking_) {
    dropParts_ = true;
  } else {
    parts_.clear();
  }
}

void Sequence::Restart() {
  for (const Part& part : parts_) part.tween->Rewind();
}

}  // namespace engine
