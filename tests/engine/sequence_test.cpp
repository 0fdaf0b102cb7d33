/*
 * Plays tweens laid out on a shared timeline and checks when each part starts, ends or is cut
 * short. Time moves only in fixed steps of 1/60 s through the runner, so a moment in seconds is a
 * frame number and the results do not depend on a clock. Parts write into plain floats while
 * callbacks add "name@frame" to one log; comparing that log checks order and timing together. Each
 * test builds its sequence first and then steps the runner.
 */
#include "engine/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween_runner.h"

using engine::Ease;
using engine::RotateMode;
using engine::SequencePtr;
using engine::TweenEnd;
using engine::TweenPtr;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records at which frame each named thing happened.
class SequenceTest : public ::testing::Test {
 protected:
  // The count goes up before the update, so what happens in the very first update is logged as
  // frame 1.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      runner.Update(kFrame);
    }
  }
  // Holds `v` by reference for reading and writing, so the float must outlive the tween. Linear
  // easing makes the value at half time exactly half the way, which the checks rely on.
  TweenPtr Linear(float& v, float end, float duration) {
    auto t = runner.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  // The name is copied, but the frame is read when the callback runs, not when it is made.
  std::function<void()> Mark(std::string name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(frame)); };
  }

  engine::TweenRunner runner;
  int frame = 0;
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
};

// a runs from 0 to 0.5 s with b joined at 0, c from 0.5 to 1 s, then the interval up to 1.25 s. At
// 60 frames a second the callback lands on frame 75, and the sequence's own completion follows it
// in the same frame.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbackLayOutOneTimeline) {
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 0.5f)->OnComplete(Mark("a")));
  seq->Join(Linear(b, 1, 0.25f)->OnComplete(Mark("b")));
  seq->Append(Linear(c, 1, 0.5f)->OnComplete(Mark("c")));
  seq->AppendInterval(0.25f).AppendCallback(Mark("call"));
  seq->OnComplete(Mark("seq"));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);
  Frames(15);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(c, 0);  // appended: waits for the first part
  Frames(30);
  EXPECT_NEAR(c, 0.5f, 1e-3);
  Frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"b@15", "a@30", "c@60", "call@75", "seq@75"}));
  EXPECT_EQ(seq->Ending(), TweenEnd::Finished);
}

TEST_F(SequenceTest, InsertPlacesAtATimeAndJoinFollowsTheLastPlaced) {
  auto seq = runner.CreateSequence();
  seq->Insert(0.5f, Linear(a, 1, 0.25f)->OnComplete(Mark("a")));
  // Join takes the start of the part placed last, 0.5 s, not its end, so b runs from 0.5 to 1 s
  // and sets the duration.
  seq->Join(Linear(b, 1, 0.5f)->OnComplete(Mark("b")));
  // Added last but placed at 0.25 s, it still runs first, on frame 15.
  seq->InsertCallback(0.25f, Mark("call"));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  // Frame 29 is 0.483 s, the last step before both parts start.
  Frames(29);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Frames(31);
  EXPECT_EQ(log, (std::vector<std::string>{"call@15", "a@45", "b@60"}));
}

TEST_F(SequenceTest, PartAddedLaterTakesOverAValueFromItsStartTime) {
  // The fortune wheel: a long full-turn spin, and inserted near its end a
  // short way back onto the slice; the inserted part starts from wherever
  // the spin has brought the angle and writes last.
  float angle = 0;
  const float spin = 3 * 360 + 135;
  auto get = [&] { return angle; };
  auto set = [&](float v) { angle = v; };
  auto seq = runner.CreateSequence();
  // From 0 to -1230 degrees in 6.3 s; FullTurn keeps the three whole turns.
  seq->Append(runner.Rotate(get, set, -15 - spin, 6.3f, RotateMode::FullTurn)->SetEase(Ease::InOutQuart));
  seq->Insert(6.0f, runner.Rotate(get, set, -spin, 0.6f, RotateMode::Shortest)->SetEase(Ease::OutCubic));
  EXPECT_FLOAT_EQ(seq->Duration(), 6.6f);
  Frames(180);
  // At 3 s the easing has covered 8 x (3 / 6.3)^4 = 0.41 of the way, about -506 degrees.
  EXPECT_LT(angle, -500);  // half way through the spin, turning through whole turns
  Frames(180);
  float atInsert = angle;
  // At 6 s the easing leaves the spin only some 0.05 degrees short of its end.
  EXPECT_NEAR(atInsert, -15 - spin, 0.5f);
  Frames(18);  // 6.3 s: the spin has ended, the swing back goes on
  // Both parts write the angle between 6 and 6.3 s. Were the spin to write last, the angle would
  // sink towards -1230 instead of rising.
  EXPECT_GT(angle, atInsert);
  Frames(18);
  EXPECT_NEAR(angle, -spin, 1e-3);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, EndlessSequenceRunsItsCallbacksEveryLoopFromItsStartValues) {
  // The tutorial hand: fade in, switch picture, move, switch, fade out, reset.
  float alpha = 0, x = 0;
  // One loop lasts 0.5 + 1 + 0.5 = 2 s, or 120 frames. The second loop's fade-in therefore ends on
  // frame 150, where "swipe" is logged again.
  auto seq = runner.CreateSequence();
  seq->Append(Linear(alpha, 1, 0.5f));
  seq->AppendCallback(Mark("swipe"));
  seq->Append(Linear(x, 10, 1));
  seq->AppendCallback(Mark("idle"));
  seq->Append(Linear(alpha, 0, 0.5f));
  seq->AppendCallback([&] { x = 0; });
  seq->SetLoops(-1);
  Frames(120 + 30);  // one loop of 2 s, then half way into the second fade-in
  EXPECT_NEAR(alpha, 1, 1e-3);  // fade-in restarted from its start value 0
  EXPECT_FLOAT_EQ(x, 0);
  Frames(60);
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_EQ(log, (std::vector<std::string>{"swipe@30", "idle@90", "swipe@150", "idle@210"}));
  EXPECT_TRUE(seq->IsActive());
  seq->Kill();
  EXPECT_EQ(seq->Ending(), TweenEnd::Cancelled);
}

TEST_F(SequenceTest, KillWithCompletionRunsEveryPartToItsEndInOrder) {
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 1)->OnComplete(Mark("a")));
  seq->AppendCallback(Mark("call"));
  seq->Append(Linear(b, 2, 1)->OnComplete(Mark("b")));
  seq->OnComplete(Mark("seq"));
  Frames(30);
  // No update runs here, so the rest is finished on frame 30 itself. b, which had not started,
  // still goes to its end value and calls its completion.
  seq->Kill(true);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a@30", "call@30", "b@30", "seq@30"}));
}

TEST_F(SequenceTest, KillWithoutCompletionFreezesEveryPart) {
  bool completed = false;
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 1));
  seq->Join(Linear(b, 1, 1));
  seq->OnComplete([&] { completed = true; });
  Frames(30);
  // Without the flag the values stay where frame 30 left them, and the sequence's completion is
  // not called.
  seq->Kill();
  Frames(60);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_NEAR(b, 0.5f, 1e-3);
  EXPECT_FALSE(completed);
}

TEST_F(SequenceTest, IsTweeningSeesPartsUntilTheyRunOut) {
  // Only the addresses serve, as targets to ask about; the values are not used.
  int slot = 0, other = 0;
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 0.25f)->SetTarget(&slot));
  seq->Append(Linear(b, 1, 0.25f)->SetTarget(&other));
  EXPECT_TRUE(runner.IsTweening(&slot));
  // One frame past the first part's end at frame 15; the later 15 frames likewise pass the second
  // part's end at frame 30.
  Frames(16);
  EXPECT_FALSE(runner.IsTweening(&slot));
  EXPECT_TRUE(runner.IsTweening(&other));
  // Parts are not killed by target: only their sequence is.
  EXPECT_EQ(runner.Kill(&other), 0);
  Frames(15);
  EXPECT_FALSE(runner.IsTweening(&other));
}

TEST_F(SequenceTest, PartWhoseTargetDiesIsSkippedAndTheRestPlaysOn) {
  bool alive = true;
  int writesAfterDeath = 0;
  // Counts only the writes made after `alive` turns false.
  auto dying = runner.To([] { return 0.0f; }, [&](float) { writesAfterDeath += alive ? 0 : 1; }, 1, 1);
  dying->SetLink([&] { return alive; });
  auto seq = runner.CreateSequence();
  seq->Append(dying);
  seq->Join(Linear(a, 1, 1));
  seq->OnComplete(Mark("seq"));
  Frames(10);
  alive = false;
  Frames(50);
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(log, std::vector<std::string>{"seq@60"});
}

// Here the link belongs to the sequence, not to a part. The update that finds it dead writes
// nothing: a step to 31/60 = 0.517 would fall outside the tolerance.
TEST_F(SequenceTest, SequenceWithADeadLinkIsCancelledWhole) {
  bool alive = true;
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 1));
  seq->SetLink([&] { return alive; });
  Frames(30);
  alive = false;
  Frames(1);
  EXPECT_EQ(seq->Ending(), TweenEnd::Cancelled);
  EXPECT_NEAR(a, 0.5f, 1e-3);
}

// Having no length does not complete a sequence while it is being built; that waits for the first
// update.
TEST_F(SequenceTest, EmptySequenceFinishesAtItsFirstStepAndAnIntervalOneKilledAtOnceIsCancelled) {
  auto empty = runner.CreateSequence();
  empty->OnComplete(Mark("empty"));
  auto warm = runner.CreateSequence();
  warm->AppendInterval(0.01f);
  warm->Kill();
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"empty@1"});
  EXPECT_EQ(warm->Ending(), TweenEnd::Cancelled);
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(SequenceTest, DelayAndLoopsOfASequenceAndOfItsParts) {
  auto seq = runner.CreateSequence();
  seq->Append(Linear(a, 1, 0.25f)->SetDelay(0.25f).SetLoops(2).OnComplete(Mark("a")));
  seq->AppendCallback(Mark("call"));
  seq->SetDelay(0.5f).SetLoops(2);
  seq->OnComplete(Mark("seq"));
  // Counts the part's delay once and its loops, 0.25 + 2 x 0.25, but not the sequence's own delay
  // and loops.
  EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);
  // 30 frames of sequence delay, 15 of part delay, then 8 of the 15 frames of a's first loop:
  // 0.53.
  Frames(30 + 15 + 8);
  EXPECT_NEAR(a, 0.5f, 0.05f);
  Frames(200);
  // Two sequence loops of 0.75 s after 0.5 s of delay; the part's own two
  // loops inside each.
  EXPECT_EQ(log, (std::vector<std::string>{"a@75", "call@75", "a@120", "call@120", "seq@120"}));
}

TEST_F(SequenceTest, CallbackThatKillsItsOwnSequenceStopsTheRest) {
  SequencePtr seq = runner.CreateSequence();
  // Both callbacks stand at time 0, so the kill must take effect within the same update. The
  // test's own pointer is dropped as well while the sequence is still being played.
  seq->AppendCallback([&] { seq->Kill(); seq.reset(); });
  seq->AppendCallback(Mark("never"));
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runner.ActiveCount(), 0);
}

}  // namespace
