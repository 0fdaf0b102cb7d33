/*
 * Runs tweens on real objects in a headless world and checks where they land, whose clock they
 * follow and what ends them. A tween belongs to an object, and one made for a component also
 * counts as its object's, which is how KillTweens and IsTweening find it. Tweens advance only
 * while the harness steps frames, after the OnFrame hooks. They end as Finished or Cancelled, and
 * a routine that awaits one is told which.
 */
#include "engine/object_tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness.h"

namespace engine {
namespace {

// A picture-like component, as the presentation layer will offer.
class FakeImage : public ComponentOf<FakeImage>, public Colorable, public Fillable, public Sizable, public Anchorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float GetFillAmount() const override { return fill; }
  void SetFillAmount(float f) override { fill = f; }
  Vec2 GetSize() const override { return size; }
  void SetSize(Vec2 s) override { size = s; }
  Vec2 GetAnchoredPosition() const override { return anchored; }
  void SetAnchoredPosition(Vec2 p) override { anchored = p; }
  Color color{1, 1, 1, 1};
  float fill = 0;
  Vec2 size{100, 100};
  Vec2 anchored{0, 0};
};

// Compares axis by axis within a thousandth, since float steps and the change between world and
// parent space leave small errors.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

class ObjectTweensTest : public ::testing::Test {
 protected:
  Harness h;
  World& w = h.GetWorld();
};

TEST_F(ObjectTweensTest, TransformTweensLandOnTheirEnds) {
  Object& parent = w.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  Object& a = w.CreateObject("A", &parent);
  Object& b = w.CreateObject("B", &parent);
  Object& c = w.CreateObject("C");
  c.GetTransform().SetLocalEulerAngles({0, 0, 350});
  MoveTo(a, {20, 5, 0}, 0.5f);  // world space: local x becomes 10
  LocalMoveTo(b, {1, 2, 3}, 0.25f);
  ScaleTo(b, 1.33f, 0.25f);
  RotateTo(c, 10, 0.5f);  // the short way: up through 360
  // Both tweens of b end halfway through this step, so the checks also show that a finished tween
  // leaves its end value alone.
  h.StepSeconds(0.5);
  ExpectNear(a.GetTransform().Position(), {20, 5, 0}, "world move");
  ExpectNear(a.GetTransform().LocalPosition(), {10, 5, 0}, "world move in parent space");
  ExpectNear(b.GetTransform().LocalPosition(), {1, 2, 3}, "local move");
  ExpectNear(b.GetTransform().LocalScale(), {1.33f, 1.33f, 1.33f}, "scale");
  // From 350 to 10 the short way is 20 degrees up, and the angle is left at 370 instead of being
  // wrapped to 10.
  EXPECT_NEAR(c.GetTransform().LocalEulerAngles().z, 370, 1e-3);
  EXPECT_FALSE(IsTweening(a));
}

TEST_F(ObjectTweensTest, TweensRunOnScaledGameTime) {
  Object& o = w.CreateObject("O");
  // Linear, so the share of the time passed is the share of the way: one second at half speed
  // gives 5 of 10, and the next second the rest.
  LocalMoveTo(o, {10, 0, 0}, 1)->SetEase(Ease::Linear);
  w.GetTime().SetTimeScale(0);
  h.StepSeconds(1);
  EXPECT_EQ(o.GetTransform().LocalPosition().x, 0);
  w.GetTime().SetTimeScale(0.5f);
  h.StepSeconds(1);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 5, 1e-3);
  h.StepSeconds(1);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 10, 1e-3);
}

// Makes a tween in OnFrame; the world's tween step follows OnFrame.
class StartsTweenInFrame : public ComponentOf<StartsTweenInFrame> {
 public:
  float value = 0;
  bool made = false;
  void OnFrame() override {
    if (made) return;
    made = true;
    // The duration is two frames and the ease linear, so the first step brings the value from 0 to
    // 0.5 and the second to 1.
    To<float>(GetObject(), [this] { return value; }, [this](float v) { value = v; }, 1, 2 * static_cast<float>(kFrameSeconds))
        ->SetEase(Ease::Linear);
  }
};

TEST_F(ObjectTweensTest, TweenMadeInAFrameTakesItsFirstStepInThatFrame) {
  auto& c = w.CreateObject("O").AddComponent<StartsTweenInFrame>();
  h.StepFrames(1);
  EXPECT_NEAR(c.value, 0.5f, 1e-4);
  h.StepFrames(1);
  EXPECT_FLOAT_EQ(c.value, 1);
}

TEST_F(ObjectTweensTest, UiPropertyTweensReachTheirComponent) {
  auto& img = w.CreateObject("Img").AddComponent<FakeImage>();
  // Alpha starts at 0 and the three colour parts all differ, so a fade that wrote more than alpha
  // would show.
  img.color = {0.2f, 0.4f, 0.6f, 0};
  FadeTo(img, 1, 0.1f);
  FillTo(img, 0.5f, 0.2f);
  SizeTo(img, Vec2{0, 0}, 0.2f);
  AnchorMoveTo(img, Vec2{0, -720}, 0.2f);
  h.StepSeconds(0.1);
  EXPECT_EQ(img.color, (Color{0.2f, 0.4f, 0.6f, 1}));  // fade keeps the colour
  // Started only after the 0.1 s fade has ended, so two tweens never write the colour at the same
  // time. The other three are halfway here and end with this one.
  ColorTo(img, Color{0, 0, 0, 0.9f}, 0.1f);
  h.StepSeconds(0.1);
  EXPECT_EQ(img.color, (Color{0, 0, 0, 0.9f}));
  EXPECT_FLOAT_EQ(img.fill, 0.5f);
  EXPECT_EQ(img.size, (Vec2{0, 0}));
  EXPECT_EQ(img.anchored, (Vec2{0, -720}));
}

TEST_F(ObjectTweensTest, KillTweensOfAnObjectLeavesOthersAndMayCompleteThem) {
  Object& marker = w.CreateObject("Marker");
  Object& other = w.CreateObject("Other");
  auto& img = marker.AddComponent<FakeImage>();
  bool switching = true;
  LocalMoveTo(marker, {100, 0, 0}, 0.2f)->OnComplete([&] { switching = false; });
  FillTo(img, 1, 0.2f);
  LocalMoveTo(other, {5, 0, 0}, 0.2f);
  h.StepFrames(3);
  EXPECT_TRUE(IsTweening(marker));
  EXPECT_EQ(KillTweens(marker), 2);  // component tweens are keyed by their object too
  // A plain kill does not run OnComplete, so code that waits for the callback to clear a flag
  // stays waiting.
  EXPECT_TRUE(switching);
  EXPECT_FALSE(IsTweening(marker));
  EXPECT_TRUE(IsTweening(other));
  LocalMoveTo(marker, {300, 0, 0}, 0.2f)->OnComplete([&] { switching = false; });
  // With true the tween jumps to its end and its callback runs inside this call, with no frame
  // step between.
  EXPECT_EQ(KillTweens(marker, true), 1);
  EXPECT_FALSE(switching);
  EXPECT_EQ(marker.GetTransform().LocalPosition().x, 300);
}

TEST_F(ObjectTweensTest, TweenDiesWithItsObjectOrComponent) {
  Object& item = w.CreateObject("Item");
  Object& panel = w.CreateObject("Panel");
  auto& img = panel.AddComponent<FakeImage>();
  TweenPtr move = MoveTo(item, {5, 5, 0}, 1);
  TweenPtr fill = FillTo(img, 1, 1);
  SequencePtr seq = CreateSequence(item);
  // The sequence belongs to item while its part moves another object, so destroying item must
  // cancel the part as well; the count of 0 at the end shows that it does not play on alone.
  seq->Append(LocalMoveTo(w.CreateObject("Elsewhere"), {1, 0, 0}, 1));
  bool completed = false;
  move->OnComplete([&] { completed = true; });
  h.StepFrames(5);
  w.Destroy(item);
  // Destroys the component and not the panel: the fill tween has to end although its object lives
  // on.
  w.Destroy(img);
  h.StepFrames(3);
  EXPECT_EQ(move->Ending(), TweenEnd::Cancelled);
  EXPECT_EQ(fill->Ending(), TweenEnd::Cancelled);
  EXPECT_EQ(seq->Ending(), TweenEnd::Cancelled);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens(w).ActiveCount(), 0);
}

TEST_F(ObjectTweensTest, HidingTheObjectDoesNotStopItsTween) {
  // The home scene's roots are hidden during a level; their tweens run out.
  Object& o = w.CreateObject("O");
  TweenPtr t = LocalMoveTo(o, {4, 0, 0}, 0.2f);
  o.SetActive(false);
  h.StepSeconds(0.25);
  EXPECT_EQ(t->Ending(), TweenEnd::Finished);
  EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 4);
}

// Awaits a tween and notes how it ended and in which frame.
class Awaiter : public ComponentOf<Awaiter> {
 public:
  std::vector<std::string> notes;
  void Await(TweenPtr tween) {
    // The captures of a coroutine lambda live in the closure, not in the coroutine's frame, so the
    // body relies on the closure being kept for as long as the routine is suspended.
    StartRoutine([this, tween]() -> Routine {
      TweenEnd end = co_await WaitFor(tween);
      notes.push_back(std::string(end == TweenEnd::Finished ? "finished" : "cancelled") + "@" +
                      std::to_string(GetWorld().GetTime().FrameCount()));
    });
  }
};

TEST_F(ObjectTweensTest, RoutineAwaitsATweenAndTellsFinishedFromCancelled) {
  Object& o = w.CreateObject("O");
  auto& waiter = o.AddComponent<Awaiter>();
  // Brings the frame count to 1, the base of the frame numbers expected below.
  h.StepFrames(1);
  waiter.Await(LocalMoveTo(o, {1, 0, 0}, 0.1f));  // six frames
  TweenPtr doomed = ScaleTo(o, 2, 1);
  waiter.Await(doomed);
  h.StepFrames(3);
  // Killed between frames 4 and 5, so the waiting routine hears of it in frame 5. The move takes
  // its six steps in frames 2 to 7 and is reported in the last.
  doomed->Kill();
  h.StepFrames(3);
  EXPECT_EQ(waiter.notes, (std::vector<std::string>{"cancelled@5", "finished@7"}));
  // An ended tween is awaited at once, inside the call.
  waiter.Await(doomed);
  EXPECT_EQ(waiter.notes.back(), "cancelled@7");
}

TEST_F(ObjectTweensTest, AwaitingRoutineDiesWithItsObjectWhileTheTweenGoesOn) {
  Object& a = w.CreateObject("A");
  Object& b = w.CreateObject("B");
  auto& waiter = a.AddComponent<Awaiter>();
  h.StepFrames(1);
  TweenPtr t = LocalMoveTo(b, {1, 0, 0}, 0.2f);
  waiter.Await(t);
  h.StepFrames(2);
  // Ends the routine that waits, not the tween, which belongs to b: two of its twelve frames are
  // done, and the half second below covers the rest.
  w.Destroy(a);
  h.StepSeconds(0.5);
  EXPECT_EQ(t->Ending(), TweenEnd::Finished);
}

TEST_F(ObjectTweensTest, SequenceRefusesPartsOnceItHasStarted) {
  Object& o = w.CreateObject("O");
  SequencePtr seq = CreateSequence(o);
  seq->Append(LocalMoveTo(o, {1, 0, 0}, 0.5f));
  h.StepFrames(1);
  // Made after the sequence took its first step, which is what closes it to new parts.
  TweenPtr late = ScaleTo(o, 3, 0.1f);
  {
    Bug::ScopedNonFatal nonFatal;
    seq->Append(late);
  }
  // The refused part must not have changed the length, or the sequence would end at another time
  // than its parts do.
  EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
  h.StepSeconds(0.2);
  // Refused, the tween plays on its own.
  ExpectNear(o.GetTransform().LocalScale(), {3, 3, 3}, "refused part");
}

}  // namespace
}  // namespace engine
