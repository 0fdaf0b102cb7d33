#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/bug.h"

namespace engine {
namespace {
// A step that crosses more loops than this skips the rest without running
// their callbacks, so a tiny loop length cannot stall a frame.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
  if (ENGINE_CHECK(!isSequence_, "a sequence plays at constant speed: ease the tweens inside it instead")) {
    ease_ = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
  alive_ = std::move(alive);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  if (callback) onComplete_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnEnd(EndCallback callback) {
  if (callback) onEnd_.push_back(std::move(callback));
  return *this;
}

bool Tween::Touches(const void* target) const { return !ending_ && target && target_ == target; }

float Tween::Span() const { return delay_ + duration_ * static_cast<float>(LoopsWhenNested()); }

void Tween::Kill(bool complete) {
  if (ending_) return;
  if (!ENGINE_CHECK(!nested_, "a tween inside a sequence cannot be killed alone: kill its sequence")) return;
  auto keep = shared_from_this();  // a callback may drop the caller's last reference
  if (complete && LinkAlive()) {
    if (!begun_) {
      begun_ = true;
      Begin();
    }
    if (!ending_) Play(duration_);
    if (!ending_) Finish();
  } else {
    End(TweenEnd::Cancelled);
  }
}

void Tween::AdvanceTo(float time) {
  if (ending_) return;
  if (!LinkAlive()) {
    End(TweenEnd::Cancelled);
    return;
  }
  elapsed_ = time;
  if (time < delay_ - kTweenTimeSlack) return;
  // No self-reference needed here: the runner's list or the parent
  // sequence's parts hold the tween through its step.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const float local = std::max(0.0f, time - delay_);
  const int loops = nested_ ? LoopsWhenNested() : loops_;
  for (int crossed = 0; !ending_; ++crossed) {
    const float loopTime = local - duration_ * static_cast<float>(loop_);
    if (loopTime < duration_ - kTweenTimeSlack) {
      Play(std::max(0.0f, loopTime));
      return;
    }
    Play(duration_);
    if (ending_) return;
    if (loops > 0 && loop_ + 1 >= loops) {
      Finish();
      return;
    }
    ++loop_;
    Restart();
    // A loop of no length runs once a step; an endless run of tiny loops
    // jumps to the loop the time is in.
    if (duration_ <= 0) return;
    if (crossed + 1 >= kMaxLoopsPerStep) {
      int due = static_cast<int>(std::floor(local / duration_));
      if (loops > 0) due = std::min(due, loops - 1);
      loop_ = std::max(loop_, due);
      return;
    }
  }
}

void Tween::Finish() {
  ending_ = TweenEnd::Finished;
  // Copies: a callback may add callbacks, or end the last owner of this tween.
  auto keep = shared_from_this();
  auto complete = onComplete_;
  auto end = onEnd_;
  if (!nested_) {
    // Release captures (they may hold this tween); a nested tween keeps them
    // for the next loop of its sequence.
    onComplete_.clear();
    onEnd_.clear();
    Released();
  }
  for (auto& c : complete) c();
  for (auto& e : end) e(TweenEnd::Finished);
}

void Tween::End(TweenEnd how) {
  if (how == TweenEnd::Finished) {
    Finish();
    return;
  }
  ending_ = how;
  auto keep = shared_from_this();
  auto end = onEnd_;
  if (!nested_) {
    onComplete_.clear();
    onEnd_.clear();
    Released();
  }
  for (auto& e : end) e(how);
}

void Tween::Abandon() {
  ending_ = TweenEnd::Cancelled;
  onComplete_.clear();
  onEnd_.clear();
  Released();
}

void Tween::Rewind() {
  elapsed_ = 0;
  loop_ = 0;
  ending_.reset();
  Restart();
}

void RotationTween::Begin() {
  ValueTween<float>::Begin();
  if (mode_ == RotateMode::Shortest) {
    // remainder() lands in [-180, 180]: at most half a turn either way.
    SetEndValue(StartValue() + std::remainder(EndValue() - StartValue(), 360.0f));
  }
}

}  // namespace engine
