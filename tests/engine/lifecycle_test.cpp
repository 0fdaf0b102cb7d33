/*
 * Drives a world frame by frame and compares the exact order in which component hooks run.
 * Recorder components write "name:Hook" into one shared list, and Take hands that list over and
 * empties it, so an expectation covers just the calls since the last Take. Creating, showing and
 * hiding act at once inside the call that causes them, while first frames and destruction wait for
 * a frame step. That is why the tests step the harness between a change and the check of its later
 * effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/harness.h"
#include "engine/log.h"
#include "recorder.h"

namespace engine {
namespace {
using testing::CallList;
using testing::Recorder;

class LifecycleTest : public ::testing::Test {
 protected:
  Harness h;
  World& w = h.GetWorld();
  // Shared, because this member is declared after the harness and so goes first when the fixture
  // ends, while the teardown of the world still runs Hide and Destroy hooks that write to the
  // list.
  std::shared_ptr<CallList> calls = std::make_shared<CallList>();

  Object& Make(const std::string& name, Object* parent = nullptr) {
    Object& o = w.CreateObject(name, parent);
    o.AddComponent<Recorder>(calls);
    return o;
  }
  CallList Take() { return std::exchange(*calls, {}); }
};

TEST_F(LifecycleTest, FirstFrameRunsOnceBeforeThePerFrameHooks) {
  Object& o = w.CreateObject("A");
  // The second argument has the recorder note the per-frame hooks as well; without it the frame,
  // late frame and fixed step calls stay out of the list.
  o.AddComponent<Recorder>(calls, true);
  EXPECT_EQ(Take(), (CallList{"A:Create", "A:Show"}));
  h.StepFrames(2);
  // 1/60 s frames at a 50 Hz fixed step: no fixed step in frame 1, one in frame 2.
  EXPECT_EQ(Take(), (CallList{"A:FirstFrame", "A:Frame", "A:LateFrame", "A:FixedStep", "A:Frame", "A:LateFrame"}));
}

TEST_F(LifecycleTest, ShowRunsParentsFirstAndHideChildrenFirst) {
  Object& root = Make("P");
  Object& a = Make("A", &root);
  Make("a1", &a);
  Make("B", &root);
  h.StepFrames(1);
  Take();
  root.SetActive(false);
  // Only the order between parent and child turns round: siblings go first to last both ways, A
  // with its child before B.
  EXPECT_EQ(Take(), (CallList{"a1:Hide", "A:Hide", "B:Hide", "P:Hide"}));
  root.SetActive(true);
  EXPECT_EQ(Take(), (CallList{"P:Show", "A:Show", "a1:Show", "B:Show"}));
  h.StepFrames(1);
  EXPECT_EQ(Take(), CallList{}) << "first frame must not run again after a re-show";
}

TEST_F(LifecycleTest, InactiveChildStaysHiddenWhenItsParentIsShown) {
  Object& root = Make("P");
  Object& child = Make("C", &root);
  child.SetActive(false);
  root.SetActive(false);
  // Drops the calls made while the tree was built and hidden, so the next check sees the re-show
  // alone.
  Take();
  root.SetActive(true);
  EXPECT_EQ(Take(), (CallList{"P:Show"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, ObjectMadeInactiveIsCreatedOnlyWhenFirstShown) {
  Object& root = w.CreateObject("P");
  root.SetActive(false);
  Object& child = w.CreateObject("C", &root);
  child.AddComponent<Recorder>(calls);
  h.StepFrames(1);
  EXPECT_EQ(Take(), CallList{});
  root.SetActive(true);
  h.StepFrames(1);
  EXPECT_EQ(Take(), (CallList{"C:Create", "C:Show", "C:FirstFrame"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
  Object& canvas = w.CreateObject("Canvas");
  Object& popup = Make("Popup", &canvas);
  h.StepFrames(1);
  Take();
  Handle<Object> handle = &popup;
  w.Destroy(popup);
  // Closing a popup and reading the canvas again in the same step still sees it.
  EXPECT_EQ(canvas.LastChild(), &popup);
  // Until the frame ends the handle still resolves, so code that must tell a doomed object from a
  // living one has to ask IsDestroyed.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(popup.IsDestroyed());
  h.StepFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(canvas.ChildCount(), 0u);
  EXPECT_EQ(Take(), (CallList{"Popup:Hide", "Popup:Destroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentHidesThenDestroysChildrenFirst) {
  Object& root = Make("P");
  Make("C", &root);
  h.StepFrames(1);
  Take();
  w.Destroy(root);
  h.StepFrames(1);
  // Two passes over the tree: everything is hidden before anything is destroyed, so a Destroy hook
  // never meets a part of its tree that is still shown.
  EXPECT_EQ(Take(), (CallList{"C:Hide", "P:Hide", "C:Destroy", "P:Destroy"}));
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroyHook) {
  Object& o = w.CreateObject("Hidden");
  o.SetActive(false);
  o.AddComponent<Recorder>(calls);
  w.Destroy(o);
  h.StepFrames(1);
  EXPECT_EQ(Take(), CallList{});
}

TEST_F(LifecycleTest, HandlesToDestroyedComponentsTurnNull) {
  Object& o = Make("A");
  Handle<Recorder> rec = o.GetComponent<Recorder>();
  Handle<Object> obj = &o;
  ASSERT_TRUE(rec);
  w.Destroy(*rec);
  h.StepFrames(1);
  EXPECT_FALSE(rec);
  EXPECT_EQ(rec.get(), nullptr);
  EXPECT_TRUE(obj) << "removing a component keeps its object";
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, HandleIsNotFooledByAReusedSlot) {
  Handle<Object> stale = &w.CreateObject("Old");
  w.Destroy(*stale.get());
  h.StepFrames(1);
  // The freed slot is handed to the next object; the old handle must stay null.
  Object& fresh = w.CreateObject("New");
  EXPECT_FALSE(stale);
  EXPECT_TRUE(Handle<Object>(&fresh));
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  Object& o = Make("Warm");
  Handle<Object> handle = &o;
  // 1.5 s of game time at half speed is 3 s of stepping: after 2.9 s the game clock stands at
  // 1.45, after 0.2 s more at 1.55.
  w.Destroy(o, 1.5f);
  w.GetTime().SetTimeScale(0.5f);
  h.StepSeconds(2.9);
  EXPECT_TRUE(handle);
  h.StepSeconds(0.2);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DisablingAComponentHidesItAndStopsItsFrames) {
  Object& o = w.CreateObject("A");
  auto& rec = o.AddComponent<Recorder>(calls, true);
  h.StepFrames(1);
  Take();
  rec.SetEnabled(false);
  h.StepFrames(1);
  // The frame step adds nothing after the Hide, though this recorder notes its per-frame hooks.
  EXPECT_EQ(Take(), (CallList{"A:Hide"}));
  rec.SetEnabled(true);
  EXPECT_EQ(Take(), (CallList{"A:Show"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNext) {
  struct Spawner : ComponentOf<Spawner> {
    std::shared_ptr<CallList> calls;
    bool done = false;
    void OnFrame() override {
      if (done) return;
      done = true;
      GetWorld().CreateObject("Late").AddComponent<Recorder>(calls, true);
    }
  };
  // The list is set after AddComponent, which is early enough because OnFrame first runs in the
  // step below.
  w.CreateObject("S").AddComponent<Spawner>().calls = calls;
  h.StepFrames(1);
  // Create and Show run inside AddComponent, but even the late frame of the running step passes
  // the new component by.
  EXPECT_EQ(Take(), (CallList{"Late:Create", "Late:Show"}));
  h.StepFrames(1);
  EXPECT_EQ(Take().front(), "Late:FirstFrame");
}

TEST_F(LifecycleTest, AThrowingHookEndsOnlyThatCall) {
  struct Thrower : ComponentOf<Thrower> {
    void OnFrame() override { throw std::out_of_range("slot 7"); }
  };
  w.CreateObject("Bad").AddComponent<Thrower>();
  w.CreateObject("Good").AddComponent<Recorder>(calls, true);
  h.StepFrames(2);
  EXPECT_TRUE(Log::Contains("slot 7"));
  // Two frames, two calls: the throw in "Bad" stopped neither the rest of its frame nor the frame
  // after it.
  EXPECT_EQ(std::count(calls->begin(), calls->end(), "Good:Frame"), 2);
}

TEST_F(LifecycleTest, WorldTeardownHidesAndDestroysEverything) {
  {
    // A world of its own, so that the closing brace tears it down before the check, with no
    // Destroy call and no frame step.
    World other;
    Object& o = other.CreateObject("T");
    o.AddComponent<Recorder>(calls);
  }
  EXPECT_EQ(Take(), (CallList{"T:Create", "T:Show", "T:Hide", "T:Destroy"}));
}
}  // namespace
}  // namespace engine
