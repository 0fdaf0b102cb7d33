#pragma once
// A sequence plays tweens and callbacks on one timeline: appended one after
// another, joined to start together, or inserted at a time. It is itself a
// tween: it has a delay, loops, callbacks, a target and a link, and can be
// awaited and killed. Its duration is where its last part ends.
//
// Build it in the call that made it: parts added after its first step are
// refused. A tween put into a sequence leaves its runner and is played by the
// sequence only; it may belong to one sequence at most.
//
// Parts step in the order they were added, so where two parts change the same
// value at the same time the one added later wins. A part reads its start
// value when the sequence first reaches it; each new loop of the sequence
// restarts the parts from those start values and runs their callbacks again.
#include "engine/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  // At the end of what the sequence holds so far.
  Sequence& Append(const TweenPtr& tween);
  // At the time where the last part added starts.
  Sequence& Join(const TweenPtr& tween);
  // At `time` seconds from the sequence's start; the sequence grows to fit.
  Sequence& Insert(float time, const TweenPtr& tween);
  // The same for a tween at hand, as chained settings return it:
  //   seq->Append(ScaleTo(slot, 1.33f, 0.25f)->SetEase(Ease::OutBack));
  Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
  Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
  Sequence& Insert(float time, Tween& tween) { return Insert(time, tween.shared_from_this()); }
  // Empty time at the end.
  Sequence& AppendInterval(float seconds);
  // A call at the end of what the sequence holds so far.
  Sequence& AppendCallback(Callback callback);
  // A call at `time` seconds from the sequence's start.
  Sequence& InsertCallback(float time, Callback callback);

  [[nodiscard]] bool Touches(const void* target) const override;

 protected:
  void Play(float time) override;
  void Restart() override;
  void Released() override;

 private:
  struct Part {
    TweenPtr tween;
    float at;
  };
  // False (with an assert) for a part that cannot be taken.
  [[nodiscard]] bool Accepts(const TweenPtr& tween) const;
  void Place(const TweenPtr& tween, float at);

  std::vector<Part> parts_;
  float lastAt_ = 0;
  bool walking_ = false;     // inside Play: the part list must hold still
  bool dropParts_ = false;  // released while walking
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
