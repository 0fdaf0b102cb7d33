/*
 * Checks the life of a tween: when it reads its start, what it writes at a step and how it ends.
 * The runner reaches plain values through a getter and a setter, and time passes only in Update,
 * so the tests step it by hand. A tween ends as Finished when it runs out or is killed with
 * completion, and as Cancelled when it is killed without, loses its link or outlives its runner.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween_runner.h"

using engine::Ease;
using engine::RotateMode;
using engine::TweenEnd;
using engine::TweenPtr;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  // Steps whole frames; returns the frame count.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner.Update(kFrame);
  }
  // Adding 0.5 before the cut to int rounds to the nearest frame: 0.49 s is 29.4 frames and steps
  // 29.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  TweenPtr Value(float end, float duration) {
    return runner.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }

  engine::TweenRunner runner;
  float value = 0;
  std::vector<std::string> events;
};

TEST_F(TweenTest, ReachesTheEndExactlyAndCompletesOnceOnTheStepThatPassesIt) {
  int completions = 0;
  Value(10, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(15);
  // Half a second is 30 frames: the 15th is halfway, after the 29th the value is still short of
  // 10, and the 30th completes.
  EXPECT_NEAR(value, 5, 1e-3);
  Frames(14);
  EXPECT_LT(value, 10);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstStepNotWhenMade) {
  auto t = Value(10, 1);
  t->SetEase(Ease::Linear);
  value = 6;  // set after making, before the first step
  Seconds(0.5f);
  // Halfway from 6 to 10; a start read when the tween was made would give 5.
  EXPECT_NEAR(value, 8, 1e-3);
}

TEST_F(TweenTest, DelayLeavesTheValueAloneAndPushesTheEnd) {
  bool done = false;
  value = 3;
  auto t = Value(10, 0.5f);
  t->SetDelay(1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Seconds(0.5f);
  value = 4;  // still in the delay: the start is read later
  // 59 frames have passed and the delay lasts 60. The end comes 30 frames after the delay, so it
  // is not yet there at 89 frames and is reached by 91.
  Seconds(0.49f);
  EXPECT_FLOAT_EQ(value, 4);
  Seconds(0.5f);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartValueEachTime) {
  int completions = 0;
  auto t = Value(1, 1);
  t->SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
  // The three passes take 180 frames. Frame 90 is halfway through the second, frame 177 falls just
  // short of the end and frame 183 is past it.
  Seconds(1.5f);
  EXPECT_NEAR(value, 0.5f, 1e-3);
  EXPECT_EQ(t->CompletedLoops(), 1);
  Seconds(1.45f);
  EXPECT_EQ(completions, 0);
  Seconds(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(t->Ending(), TweenEnd::Finished);
  EXPECT_EQ(t->CompletedLoops(), 3);
}

TEST_F(TweenTest, InfiniteLoopsNeverFinishUntilKilledWithCompletion) {
  bool done = false;
  auto t = Value(1, 0.25f);
  t->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { done = true; });
  // 606 frames hold 40 passes of 15 frames, so the check for more than 30 has room to spare.
  Seconds(10.1f);
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(done);
  EXPECT_GT(t->CompletedLoops(), 30);
  t->Kill(true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(t->Ending(), TweenEnd::Finished);
}

TEST_F(TweenTest, KillWithOrWithoutCompletion) {
  struct Case {
    bool complete;
    float expectedValue;
    bool completed;
    TweenEnd ending;
  };
  for (const Case& c : {Case{false, 5, false, TweenEnd::Cancelled}, Case{true, 10, true, TweenEnd::Finished}}) {
    value = 0;
    bool completed = false;
    std::vector<TweenEnd> ends;
    auto t = Value(10, 1);
    t->SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnEnd([&](TweenEnd e) { ends.push_back(e); });
    Seconds(0.5f);
    t->Kill(c.complete);
    EXPECT_NEAR(value, c.expectedValue, 1e-3) << "complete " << c.complete;
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(ends, std::vector<TweenEnd>{c.ending});
    Seconds(1);
    t->Kill(true);  // a second kill does nothing
    EXPECT_NEAR(value, c.expectedValue, 1e-3);
    EXPECT_EQ(ends.size(), 1u);
  }
}

TEST_F(TweenTest, KillBeforeTheFirstStepWithCompletionStillLandsOnTheEnd) {
  value = 2;
  auto t = Value(7, 1);
  // No step has run, so the start was never read; landing on the end must not depend on it.
  t->Kill(true);
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenTest, KillAndIsTweeningByTarget) {
  float other = 0;
  int a = 0, b = 0;  // stand-ins for two objects
  Value(1, 1)->SetTarget(&a);
  runner.To([&] { return other; }, [&](float v) { other = v; }, 1, 1)->SetTarget(&b);
  EXPECT_TRUE(runner.IsTweening(&a));
  Seconds(0.5f);
  EXPECT_EQ(runner.Kill(&a), 1);
  EXPECT_FALSE(runner.IsTweening(&a));
  EXPECT_TRUE(runner.IsTweening(&b));
  float frozen = value;
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_GT(other, 0.5f);
  Seconds(1);
  EXPECT_FALSE(runner.IsTweening(&b));
  EXPECT_EQ(runner.Kill(&b), 0);
  EXPECT_FALSE(runner.IsTweening(nullptr));
}

TEST_F(TweenTest, DiesWithItsLinkWithoutTouchingTheTarget) {
  bool alive = true;
  int writesAfterDeath = 0;
  bool completed = false;
  std::vector<TweenEnd> ends;
  auto t = runner.To([&] { return value; },
                     [&](float v) {
                       if (!alive) ++writesAfterDeath;
                       value = v;
                     },
                     1, 1);
  t->SetLink([&] { return alive; }).OnComplete([&] { completed = true; }).OnEnd([&](TweenEnd e) { ends.push_back(e); });
  Seconds(0.5f);
  // The link has to be asked before the setter runs in the next update, or a dead target would get
  // one more write.
  alive = false;
  Seconds(1);
  t->Kill(true);  // completing a dead target must not write to it either
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(ends, std::vector<TweenEnd>{TweenEnd::Cancelled});
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtTheFirstStep) {
  bool done = false;
  // Elapsed time over a duration of 0 gives no usable progress, so the first step has to go
  // straight to the end.
  Value(4, 0)->OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, BackEaseOvershootsTheEndValue) {
  float highest = 0;
  // The peak is caught in the setter, because value is back at 1 by the end. The eased progress
  // goes above 1 and must not be clamped.
  runner.To([&] { return value; }, [&](float v) { value = v; highest = std::max(highest, v); }, 1, 1)
      ->SetEase(Ease::OutBack);
  Seconds(1);
  EXPECT_GT(highest, 1.05f);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, ColourAndFillTweensOnPlainValues) {
  // Colour values are not clamped: a tween to 255 on the 0-to-1 scale shows
  // full white from its start, as the panels rely on.
  engine::Color colour{0, 0, 0, 0};
  runner.To([&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color{255, 255, 255, 255}, 0.1f)
      ->SetEase(Ease::Linear);
  float fill = 0.25f;
  runner.To([&] { return fill; }, [&](float f) { fill = f; }, 0.75f, 0.2f)->SetEase(Ease::Linear);
  // Three frames are half of the colour's 6 and a quarter of the fill's 12: 255 / 2 is 127.5, and
  // 0.25 + 0.5 / 4 is 0.375.
  Frames(3);
  EXPECT_GT(colour.r, 1);
  EXPECT_NEAR(colour.a, 127.5f, 1);
  EXPECT_NEAR(fill, 0.375f, 1e-3);
  Seconds(0.2f);
  EXPECT_EQ(colour, (engine::Color{255, 255, 255, 255}));
  EXPECT_FLOAT_EQ(fill, 0.75f);
}

// One rotation and the angles expected after half and all of its second. Angles are not wrapped to
// 0 to 360: from 350 to 10 the short way adds 20, so it passes 360 and ends at 370. The name
// becomes part of the test's name, so it must do without spaces.
struct RotationCase {
  const char* name;
  float start, end;
  RotateMode mode;
  float middle, final;
};

class RotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, TurnsTheWayItsModeSays) {
  const RotationCase& c = GetParam();
  engine::TweenRunner runner;
  float angle = c.start;
  runner.Rotate([&] { return angle; }, [&](float a) { angle = a; }, c.end, 1, c.mode)->SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) runner.Update(kFrame);
  EXPECT_NEAR(angle, c.middle, 1e-2);
  for (int i = 0; i < 30; ++i) runner.Update(kFrame);
  EXPECT_NEAR(angle, c.final, 1e-3);
}

// -1095 is three whole turns back and 15 degrees more, so the short way is only -15, while
// FullTurn runs the plain difference.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotationTest,
    ::testing::Values(RotationCase{"ShortWayUpThroughZero", 350, 10, RotateMode::Shortest, 360, 370},
                      RotationCase{"FullTurnGoesTheLongWay", 350, 10, RotateMode::FullTurn, 180, 10},
                      RotationCase{"ShortWayDown", 10, 300, RotateMode::Shortest, -25, -60},
                      RotationCase{"ManyTurnsStayManyTurns", 0, -1095, RotateMode::FullTurn, -547.5f, -1095},
                      RotationCase{"ShortWayIgnoresWholeTurns", 0, -1095, RotateMode::Shortest, -7.5f, -15}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TweenMadeInACallbackStartsAtTheNextUpdate) {
  float second = 0;
  Value(1, kFrame)->OnComplete([&] {
    runner.To([&] { return second; }, [&](float v) { second = v; }, 1, 2 * kFrame)->SetEase(Ease::Linear);
  });
  // The first tween completes within this update and adds the second while the runner is still
  // stepping. The new one must wait, and the next update then takes it through one of its two
  // frames.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FLOAT_EQ(second, 0);
  Frames(1);
  EXPECT_NEAR(second, 0.5f, 1e-4);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndDropTheLastReference) {
  TweenPtr held = Value(1, 0.1f);
  TweenPtr victim = runner.To([] { return 0.0f; }, [](float) {}, 1, 1);
  // The lambda refers to held instead of copying it, so the tween does not own itself through its
  // callback. The update under way has to keep it alive until the callback returns.
  held->OnComplete([&] {
    held.reset();  // the only outside owner goes away inside its own callback
    runner.KillAll();
  });
  Seconds(0.2f);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(victim->Ending(), TweenEnd::Cancelled);
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(TweenTest, RunnerGoingAwayCancelsSilently) {
  TweenPtr t;
  bool called = false;
  {
    engine::TweenRunner local;
    t = local.To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    // In other tests the callbacks refer to locals that are gone before the fixture's runner is
    // destroyed, so a runner going away must mark its tweens Cancelled without calling OnEnd.
    t->OnEnd([&](TweenEnd) { called = true; });
    local.Update(kFrame);
  }
  EXPECT_EQ(t->Ending(), TweenEnd::Cancelled);
  EXPECT_FALSE(called);
}

}  // namespace
