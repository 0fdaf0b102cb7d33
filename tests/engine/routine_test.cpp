/*
 * Checks in which frame coroutine routines resume and what ends them. A routine runs at once up to
 * its first wait, and the world then resumes it from inside later frames, so tests note frame
 * counts or flags and compare them after stepping the harness. The harness moves time by a
 * sixtieth of a second per frame, which turns waits in seconds into exact frame numbers. The
 * fixture has already run frame 1 when a test body starts, so a one-frame wait ends in frame 2.
 * The later tests end routines by handle, by hiding or destroying the object, from inside, or by
 * an exception.
 */
#include <gtest/gtest.h>

#include "engine/harness.h"
#include "engine/log.h"

namespace engine {
namespace {

// Runs whatever routine a test hands it and notes the frame of each step.
class Runner : public ComponentOf<Runner> {
 public:
  std::vector<uint64_t> marks;
  void Mark() { marks.push_back(GetWorld().GetTime().FrameCount()); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The members below are built from one another in this order: the world from the harness, the
  // object from the world, the runner from the object. Reordering them would use one before it
  // exists.
  Harness h;
  World& w = h.GetWorld();
  Object& obj = w.CreateObject("R");
  Runner& r = obj.AddComponent<Runner>();
  void SetUp() override { h.StepFrames(1); }  // frame 1 done
};

struct WaitCase {
  const char* name;
  std::function<RoutineAwait()> wait;
  float time_scale;
  uint64_t resumes_in_frame;  // started in frame 1
};
// Lets a failing case show its name rather than the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }


class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  w.GetTime().SetTimeScale(c.time_scale);
  // The case is captured by value, so the routine has its own copy of the wait function.
  r.StartRoutine([&, c]() -> Routine {
    r.Mark();
    co_await c.wait();
    r.Mark();
  });
  // Well past the slowest case, which resumes in frame 121.
  h.StepFrames(200);
  // Fatal, because the lines below index both marks.
  ASSERT_EQ(r.marks.size(), 2u);
  EXPECT_EQ(r.marks[0], 1u) << "a routine runs at once up to its first wait";
  EXPECT_EQ(r.marks[1], c.resumes_in_frame);
}

// One second is 60 frames, so a wait begun in frame 1 ends in frame 61. At half scale, game time
// needs 120 frames, giving 121, while real time still gives 61. Zero seconds nevertheless waits
// for the next frame, but a condition that is already met does not wait at all and resumes in
// frame 1.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"NextFrame", [] { return NextFrame(); }, 1, 2},
                      WaitCase{"EndOfFrameFromOutsideTheFrameIsNextFrames", [] { return EndOfFrame(); }, 1, 2},
                      WaitCase{"SecondsExact", [] { return Seconds(1.0f); }, 1, 61},
                      WaitCase{"SecondsZero", [] { return Seconds(0); }, 1, 2},
                      WaitCase{"SecondsAtHalfScale", [] { return Seconds(1.0f); }, 0.5f, 121},
                      WaitCase{"RealSecondsIgnoreScale", [] { return RealSeconds(1.0f); }, 0.5f, 61},
                      WaitCase{"RealSecondsWhilePaused", [] { return RealSeconds(0.5f); }, 0, 31},
                      WaitCase{"UntilAlreadyTrueGoesOnAtOnce", [] { return Until([] { return true; }); }, 1, 1},
                      WaitCase{"WhileAlreadyFalseGoesOnAtOnce", [] { return While([] { return false; }); }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts, from one of its frame hooks in frame 3, a routine that waits a frame.
class HookStarter : public ComponentOf<HookStarter> {
 public:
  enum class Hook { FirstFrame, FixedStep, Frame, LateFrame };
  Hook hook = Hook::Frame;
  std::vector<uint64_t> marks;

 private:
  // The first-frame hook skips the frame check, as it has no later frame to wait for.
  void OnFirstFrame() override { Maybe(Hook::FirstFrame, true); }
  void OnFixedStep() override { Maybe(Hook::FixedStep); }
  void OnFrame() override { Maybe(Hook::Frame); }
  void OnLateFrame() override { Maybe(Hook::LateFrame); }
  // The check on marks keeps this to one routine, even if the fixed step runs more than once in
  // frame 3.
  void Maybe(Hook h, bool always = false) {
    const uint64_t frame = GetWorld().GetTime().FrameCount();
    if (h != hook || (!always && frame != 3) || !marks.empty()) return;
    StartRoutine([this]() -> Routine {
      marks.push_back(GetWorld().GetTime().FrameCount());
      co_await NextFrame();
      marks.push_back(GetWorld().GetTime().FrameCount());
    });
  }
};

TEST_F(RoutineTest, ARoutineStartedInAFrameHookResumesInTheNextFrame) {
  using Hook = HookStarter::Hook;
  for (const Hook hook : {Hook::FirstFrame, Hook::FixedStep, Hook::Frame, Hook::LateFrame}) {
    SCOPED_TRACE(int(hook));
    // A new world per hook restarts the frame count. After two frames, the object is created in
    // time for its first frame to be frame 3.
    Harness fresh;
    fresh.StepFrames(2);
    auto& starter = fresh.GetWorld().CreateObject("S").AddComponent<HookStarter>();
    // Set before stepping, so the first-frame hook already sees the right choice.
    starter.hook = hook;
    // Frames 3 to 5: one more than needed, so that a resume that came a frame late would show as a
    // wrong number and not as a missing mark.
    fresh.StepFrames(3);
    ASSERT_EQ(starter.marks.size(), 2u);
    EXPECT_EQ(starter.marks[0], 3u);
    EXPECT_EQ(starter.marks[1], 4u);
  }
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZero) {
  w.GetTime().SetTimeScale(0);
  bool done = false;
  r.StartRoutine([&]() -> Routine {
    co_await Seconds(0.1f);
    done = true;
  });
  // Two seconds of frames against a wait of 0.1, none of which counts while the scale is 0.
  h.StepFrames(120);
  EXPECT_FALSE(done);
  w.GetTime().SetTimeScale(1);
  // 0.1 seconds is 6 frames, with one to spare.
  h.StepFrames(7);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, UntilChecksOnceAFrameAfterTheFrameCalls) {
  struct Flag : ComponentOf<Flag> {
    bool up = false;
    int frames = 0;
    // True in the third call alone, so a check made at another point of the frame cycle could miss
    // it.
    void OnFrame() override { up = ++frames == 3; }
  };
  Flag& flag = obj.AddComponent<Flag>();
  uint64_t seen = 0;
  r.StartRoutine([&]() -> Routine {
    co_await Until([&] { return flag.up; });
    seen = w.GetTime().FrameCount();
  });
  h.StepFrames(5);
  // The flag is up only during its third frame (frame 4): the check after
  // the frame calls sees it then.
  EXPECT_EQ(seen, 4u);
}

TEST_F(RoutineTest, WhileWaitsForTheConditionToFail) {
  int count = 3;
  bool done = false;
  r.StartRoutine([&]() -> Routine {
    co_await While([&] { return count > 0; });
    done = true;
  });
  // The count reaches 0 on the third pass, and that pass's step lets the routine finish. Before
  // then the routine must still be waiting.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(done);
    --count;
    h.StepFrames(1);
  }
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateFrameInTheSameFrame) {
  std::vector<std::string> order;
  struct Late : ComponentOf<Late> {
    std::vector<std::string>* order;
    void OnLateFrame() override { order->push_back("late"); }
  };
  // The pointer has to be set before the next step, because OnLateFrame uses it without a check.
  w.CreateObject("L").AddComponent<Late>().order = &order;
  h.StepFrames(1);
  // Drops the entry from the frame just stepped, leaving only the frame under test.
  order.clear();
  r.StartRoutine([&]() -> Routine {
    co_await NextFrame();
    order.push_back("frame wait");
    co_await EndOfFrame();
    order.push_back("end of frame");
  });
  h.StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"frame wait", "late", "end of frame"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  RoutineHandle inner = r.StartRoutine([&]() -> Routine { co_await Seconds(0.5f); });
  uint64_t resumed = 0;
  r.StartRoutine([&]() -> Routine {
    co_await Finished(inner);
    resumed = w.GetTime().FrameCount();
  });
  h.StepFrames(40);
  EXPECT_TRUE(inner.IsFinished());
  EXPECT_FALSE(inner.WasStopped());
  // The inner routine ends in frame 31; the outer one, checked after it in
  // the same pass, goes on in that frame.
  EXPECT_EQ(resumed, 31u);
}

TEST_F(RoutineTest, WaitingForAStoppedRoutineGoesOn) {
  RoutineHandle inner = r.StartRoutine([&]() -> Routine { co_await Seconds(100); });
  bool resumed = false;
  r.StartRoutine([&]() -> Routine {
    co_await Finished(inner);
    resumed = true;
  });
  // Stopped before a frame has passed, so the waiting routine is released by the stop and not by
  // the 100 seconds. Finished returns in both cases; the handle tells which it was.
  r.StopRoutine(inner);
  h.StepFrames(1);
  EXPECT_TRUE(inner.WasStopped());
  EXPECT_FALSE(inner.IsFinished());
  EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  int a = 0, b = 0;
  // The counter is taken by reference and used across waits, so a and b must outlive both
  // routines. The lambda captures nothing, so the routines do not depend on it.
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  RoutineHandle ha = r.StartRoutine(loop(a));
  r.StartRoutine(loop(b));
  h.StepFrames(2);
  r.StopRoutine(ha);
  h.StepFrames(2);
  // One count on starting and one for each of the two frames before the stop.
  EXPECT_EQ(a, 3);
  // One on starting plus four frames.
  EXPECT_EQ(b, 5);
  r.StopAllRoutines();
  h.StepFrames(2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(w.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsHiddenAndDoesNotComeBack) {
  int ticks = 0;
  RoutineHandle hnd = r.StartRoutine([&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  });
  obj.SetActive(false);
  // Shown again before a frame passes, so the routine would carry on if hiding merely paused it.
  obj.SetActive(true);
  h.StepFrames(3);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(hnd.WasStopped());
}

TEST_F(RoutineTest, HidingAnAncestorStopsTheRoutine) {
  Object& parent = w.CreateObject("P");
  obj.SetParent(&parent);
  bool after = false;
  r.StartRoutine([&]() -> Routine {
    co_await Seconds(0.1f);
    after = true;
  });
  // The routine's own object is never switched off here; only its parent is.
  parent.SetActive(false);
  parent.SetActive(true);
  h.StepFrames(20);
  EXPECT_FALSE(after);
}

TEST_F(RoutineTest, RoutineDiesWithItsObjectAndFreesItsCaptures) {
  auto token = std::make_shared<int>(7);
  std::weak_ptr<int> watch = token;
  // Moving the token in leaves the lambda with the only strong reference, so the weak pointer
  // expires exactly when the routine's captures are freed.
  r.StartRoutine([t = std::move(token)]() -> Routine {
    co_await Seconds(100);
    (void)*t;
  });
  EXPECT_FALSE(watch.expired()) << "the lambda's captures live as long as the routine";
  w.Destroy(obj);
  h.StepFrames(1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(w.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
  obj.SetActive(false);
  RoutineHandle hnd = r.StartRoutine([]() -> Routine { co_return; });
  // A refused start gives back an empty handle, and the body does not run.
  EXPECT_FALSE(hnd);
  EXPECT_TRUE(Log::Contains("routine not started"));
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsSiblings) {
  int after_stop = 0;
  r.StartRoutine([&]() -> Routine {
    co_await NextFrame();
    // Called while this routine is running, so it goes on to its next wait and stays there. The
    // counter sits after that wait for this reason.
    r.StopAllRoutines();
    co_await NextFrame();
    ++after_stop;
  });
  h.StepFrames(3);
  EXPECT_EQ(after_stop, 0);
  EXPECT_EQ(w.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  RoutineHandle hnd = r.StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  });
  h.StepFrames(2);
  // An exception counts as finishing, and its text goes to the log instead of reaching StepFrames.
  EXPECT_TRUE(hnd.IsFinished());
  EXPECT_TRUE(Log::Contains("boom"));
}

TEST_F(RoutineTest, MemberRoutineRunsAgainstItsComponent) {
  struct Counter : ComponentOf<Counter> {
    int value = 0;
    Routine CountTo(int n) {
      while (value < n) {
        ++value;
        co_await NextFrame();
      }
    }
  };
  auto& c = obj.AddComponent<Counter>();
  // CountTo uses the component through this after each wait. Starting it on that same component
  // ties the two together, so the routine does not outlive what it works on.
  RoutineHandle hnd = c.StartRoutine(c.CountTo(3));
  // The value is 3 by the second frame, but the routine needs a third to leave its loop and
  // finish.
  h.StepFrames(5);
  EXPECT_EQ(c.value, 3);
  EXPECT_TRUE(hnd.IsFinished());
}
}  // namespace
}  // namespace engine
