/*
 * Steps worlds without a window and checks the order of frame phases, the clocks, per-world
 * services and which world is current. Most tests drive a Harness by frames or seconds, then
 * compare a recorded trace, a counter or the clock values. Registered systems and component hooks
 * write to the same trace, so their order relative to one another is visible.
 */
#include <gtest/gtest.h>

#include "engine/harness.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class Phases : public ComponentOf<Phases> {
 public:
  Trace* trace = nullptr;
 private:
  void OnFirstFrame() override {
    trace->push_back("first frame");
    StartRoutine([this]() -> Routine {
      // The loop has no exit of its own. Each pass waits for two points of the frame, so the trace
      // shows where routines resume among the hooks and systems.
      for (;;) {
        co_await NextFrame();
        trace->push_back("routine frame");
        co_await EndOfFrame();
        trace->push_back("routine end of frame");
      }
    });
  }
  void OnFixedStep() override { trace->push_back("fixed"); }
  void OnFrame() override { trace->push_back("frame"); }
  void OnLateFrame() override { trace->push_back("late"); }
  void OnDestroy() override { trace->push_back("destroy"); }
};

TEST(WorldFrame, PhasesRunInTheDocumentedOrder) {
  Harness h;
  World& w = h.GetWorld();
  Trace trace;
  // The label is captured by value because it is a parameter that is gone when the system runs;
  // the trace outlives the calls and is taken by reference.
  auto note = [&](const char* what) { return [&trace, what](World&) { trace.push_back(what); }; };
  // Registered out of order on purpose of the check: the trace must follow the phases, not the
  // order of these calls.
  w.AddSystem(FramePhase::EndOfFrame, note("end system"));
  w.AddSystem(FramePhase::Render, note("render"));
  w.AddSystem(FramePhase::Late, note("late system"));
  w.AddSystem(FramePhase::AfterFrame, note("after"));
  w.AddSystem(FramePhase::BeforeFrame, note("before"));
  w.AddSystem(FramePhase::FixedStep, note("fixed system"));
  h.AddInput(note("input"));
  Object& o = w.CreateObject("O");
  o.AddComponent<Phases>().trace = &trace;
  h.StepFrames(1);
  // Drops the first frame, in which the component starts its routine, so that the comparison
  // covers one settled frame.
  trace.clear();
  // Destruction waits for the end of the frame: the object still gets its hooks and its routine
  // still resumes, with "destroy" as the last entry.
  w.Destroy(o);
  h.StepFrames(1);  // frame 2 holds one fixed step at 1/60 s frames and 50 Hz
  EXPECT_EQ(trace, (Trace{"input", "fixed system", "fixed", "before", "frame", "after", "routine frame", "late",
                          "late system", "render", "routine end of frame", "end system", "destroy"}));
}

TEST(WorldFrame, SystemsRunByOrderAndCanRemoveThemselves) {
  Harness h;
  World& w = h.GetWorld();
  Trace trace;
  SystemId once = 0;
  w.AddSystem(FramePhase::AfterFrame, [&](World&) { trace.push_back("b"); }, 5);
  // The id is captured by reference because it is assigned after AddSystem returns. Removal during
  // the phase must not skip the systems behind it, and those with equal order 5 keep their
  // registration order.
  once = w.AddSystem(FramePhase::AfterFrame, [&](World& world) {
    trace.push_back("a");
    world.RemoveSystem(once);
  }, -1);
  w.AddSystem(FramePhase::AfterFrame, [&](World&) { trace.push_back("c"); }, 5);
  h.StepFrames(2);
  EXPECT_EQ(trace, (Trace{"a", "b", "c", "b", "c"}));
}

TEST(WorldFrame, FixedStepsFollowGameTime) {
  Harness h;
  World& w = h.GetWorld();
  int steps = 0;
  w.AddSystem(FramePhase::FixedStep, [&](World& world) {
    ++steps;
    // Inside a fixed step the delta is the step length, not the frame's 1/60 s.
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.02f);
  });
  h.StepSeconds(1);
  EXPECT_EQ(steps, 50);
  w.GetTime().SetTimeScale(0);
  h.StepSeconds(1);
  EXPECT_EQ(steps, 50);
}

TEST(WorldTime, ScaledAndUnscaledClocks) {
  Harness h;
  Time& t = h.GetWorld().GetTime();
  t.SetTimeScale(0.5f);
  h.StepSeconds(2);
  EXPECT_NEAR(t.Now(), 1.0, 1e-9);
  EXPECT_NEAR(t.UnscaledNow(), 2.0, 1e-9);
  // Two seconds at half speed are 120 frames, each adding half a frame to game time.
  EXPECT_FLOAT_EQ(t.DeltaTime(), float(kFrameSeconds / 2));
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), float(kFrameSeconds));
  EXPECT_EQ(t.FrameCount(), 120u);
  t.SetTargetFrameRate(60);
  EXPECT_EQ(t.TargetFrameRate(), 60);
}

TEST(WorldTime, AStallCountsAsAtMostAThirdOfASecond) {
  Harness h;
  World& w = h.GetWorld();
  w.Step(5.0);
  // The cap applies to game time; the unscaled clock takes the full five seconds.
  EXPECT_NEAR(w.GetTime().Now(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(w.GetTime().UnscaledNow(), 5.0, 1e-9);
}

struct Counter {
  static inline int alive = 0;
  World* world = nullptr;
  explicit Counter(World& w) : world(&w) { ++alive; }
  ~Counter() { --alive; }
};

TEST(WorldServices, OnePerWorldMadeOnFirstUse) {
  {
    World a, b;
    Counter& ca = a.Service<Counter>();
    EXPECT_EQ(&a.Service<Counter>(), &ca);
    EXPECT_EQ(ca.world, &a);
    EXPECT_NE(&b.Service<Counter>(), &ca);
    // Three calls made two objects, one for each world, and both go when the worlds do.
    EXPECT_EQ(Counter::alive, 2);
  }
  EXPECT_EQ(Counter::alive, 0);
}

TEST(WorldCurrent, HarnessWorldIsCurrentAndStaleHandlesOutliveTheirWorld) {
  Handle<Object> outlived;
  {
    Harness h;
    EXPECT_EQ(World::Current(), &h.GetWorld());
    outlived = &h.GetWorld().CreateObject("X");
    EXPECT_TRUE(outlived);
  }
  EXPECT_FALSE(outlived);
}
}  // namespace
}  // namespace engine

namespace engine {
namespace {
class SeesWorld : public ComponentOf<SeesWorld> {
 public:
  World** seen = nullptr;
 private:
  // Written through a pointer to the test's variable, because the component is gone when the test
  // looks.
  void OnDestroy() override { *seen = World::Current(); }
};

TEST(WorldCurrent, TeardownHooksSeeTheWorldBeingTornDown) {
  Harness outer;
  World* seen = nullptr;
  World* inner_address = nullptr;
  {
    World inner;
    // The address is kept for the comparison made after the inner world has ended.
    inner_address = &inner;
    inner.CreateObject("X").AddComponent<SeesWorld>().seen = &seen;
  }
  EXPECT_EQ(seen, inner_address);
  // The harness world is current again once the inner teardown is over.
  EXPECT_EQ(World::Current(), &outer.GetWorld());
}
}  // namespace
}  // namespace engine
