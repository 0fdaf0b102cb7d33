/*
 * Checks that a clip player samples curves onto its object and named children, sends clip events
 * to components by name, and starts, loops and stops as asked. The harness steps sixty frames per
 * game second, so a time in a clip maps to a frame number, 0.25 s being frame 15. Each test adds
 * clips, plays one, steps frames, then reads transforms or the notes of the event sink. The sink
 * sits on the player's own object, where events are delivered.
 */
#include "engine/clip_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness.h"
#include "engine/log.h"
#include "engine/tween_targets.h"

namespace engine {
namespace {

// Receives clip events by name and notes them with the frame.
class EventSink : public ComponentOf<EventSink> {
 public:
  std::vector<std::string> notes;
  // Borrowed, and null in the tests that play nothing from inside an event.
  ClipPlayer* replayOn = nullptr;  // AttachStart plays "Second" on it
  static void RegisterOperations(OperationTableOf<EventSink>& ops) {
    ops.Add("Ping", &EventSink::Ping);
    ops.Add("Count", &EventSink::Count);
    ops.Add("AttachStart", &EventSink::AttachStart);
  }
  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count" + std::to_string(n)); }
  void AttachStart() {
    Note("AttachStart");
    if (replayOn) replayOn->Play("Second");
  }

 private:
  void Note(const std::string& what) {
    // The frame number makes both order and timing comparable as plain text, as in Count7@15.
    notes.push_back(what + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
  }
};

// A bare Colorable, so colour tracks can be tested without a real graphic.
class Tint : public ComponentOf<Tint>, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color{1, 1, 1, 1};
};

class ClipPlayerTest : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, and some here count its lines or expect a text
  // to be absent.
  void SetUp() override { Log::Clear(); }
  Harness h;
  World& w = h.GetWorld();
  Object& root = w.CreateObject("Cover");
  Object& child = w.CreateObject("Graphic", &root);
  ClipPlayer& player = root.AddComponent<ClipPlayer>();
  EventSink& sink = root.AddComponent<EventSink>();
};

TEST_F(ClipPlayerTest, SamplesKeyedPropertiesOnItsObjectAndChildrenUntilTheClipEnds) {
  // Each track names its target by path, the empty path being the player's own object. Six frames
  // are 0.1 s, a fifth of the half second, so X is 20 of 100 and the child's Y scale 0.4 of 2. The
  // child is inactive by then and its tracks are still applied. Frame 15 reaches the key at 0.25 s
  // that turns it on.
  AnimationClip clip("TransitionScreen_In");
  clip.AddTrack("", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 100))
      .AddTrack("Graphic", ClipProperty::ScaleY, AnimationCurve::Linear(0, 0, 0.5f, 2))
      .AddTrack("Graphic", ClipProperty::RotationZ, AnimationCurve::Linear(0, 0, 0.5f, 90))
      .AddTrack("Graphic", ClipProperty::Active, AnimationCurve({{0, 0, 0, 0}, {0.25f, 1, 0, 0}}));
  player.AddClip(clip);
  ASSERT_TRUE(player.Play("TransitionScreen_In"));
  h.StepFrames(6);
  EXPECT_NEAR(root.GetTransform().LocalPosition().x, 20, 1e-3);
  EXPECT_NEAR(child.GetTransform().LocalScale().y, 0.4f, 1e-4);
  EXPECT_EQ(child.GetTransform().LocalScale().x, 1);  // other axes untouched
  EXPECT_FALSE(child.ActiveSelf());
  h.StepFrames(9);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_TRUE(player.IsPlaying("TransitionScreen_In"));
  // Thirty frames in all reach 0.5 s, the last key. The end values must be written before the clip
  // stops, and they stay afterwards.
  h.StepFrames(15);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalEulerAngles().z, 90);
  EXPECT_FLOAT_EQ(player.ClipLength("TransitionScreen_In"), 0.5f);
}

TEST_F(ClipPlayerTest, ClipsRunOnScaledGameTime) {
  player.AddClip(AnimationClip("Slide").AddTrack("", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10)));
  player.Play("Slide");
  w.GetTime().SetTimeScale(0);
  h.StepSeconds(1);
  EXPECT_EQ(root.GetTransform().LocalPosition().x, 0);
  // The pause used up no clip time, so one second at half scale brings the clip to 0.5 s, and X to
  // 5 of 10.
  w.GetTime().SetTimeScale(0.5f);
  h.StepSeconds(1);
  EXPECT_NEAR(root.GetTransform().LocalPosition().x, 5, 1e-3);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, DefaultClipUnknownNamesAndLengths) {
  player.AddClip(AnimationClip("First").AddTrack("", ClipProperty::ScaleX, AnimationCurve::Linear(0, 1, 2, 3)));
  player.AddClip(AnimationClip("Second").SetLength(0.75f));
  EXPECT_EQ(player.DefaultClip(), "First");
  // With no length set, the clip lasts until its last key, here at 2 s. The second clip has no
  // keys and gets its length from SetLength.
  EXPECT_FLOAT_EQ(player.ClipLength("First"), 2);
  EXPECT_FLOAT_EQ(player.ClipLength("Second"), 0.75f);
  EXPECT_EQ(player.ClipLength("Missing"), 0);
  EXPECT_TRUE(player.Play());
  EXPECT_TRUE(player.IsPlaying("First"));
  player.SetDefaultClip("Second");
  EXPECT_TRUE(player.Play());
  EXPECT_TRUE(player.IsPlaying("Second"));
  EXPECT_FALSE(player.Play("Missing"));
  EXPECT_TRUE(Log::Contains("Missing"));
  EXPECT_TRUE(player.IsPlaying("Second"));  // a failed play changes nothing
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, EventsCallOperationsByNameOnceEachAtTheirTime) {
  // The events are added out of time order but must run in time order. An event at 0 runs in the
  // first frame, and one at the clip's very end still runs before the clip stops.
  player.AddClip(AnimationClip("Magnet")
                     .AddEvent(0.25f, "Count", 7)
                     .AddEvent(0, "Ping")
                     .AddEvent(0.5f, "Ping")
                     .SetLength(0.5f));
  player.Play("Magnet");
  h.StepFrames(40);
  EXPECT_EQ(sink.notes, (std::vector<std::string>{"Ping@1", "Count7@15", "Ping@30"}));
}

TEST_F(ClipPlayerTest, EventWithoutAReceiverIsLoggedOncePerPlay) {
  player.AddClip(AnimationClip("Loop", true).AddEvent(0.1f, "NoSuchOperation").SetLength(0.2f));
  player.Play("Loop");
  h.StepSeconds(1);
  // The clip loops about five times in this second and misses its receiver each time, yet only one
  // line may be logged. Each comparison adds 0 or 1 to the count.
  int lines = 0;
  for (const LogLine& line : Log::Lines()) lines += line.text.find("NoSuchOperation") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, LoopingClipRunsItsEventsEveryLoopUntilStopped) {
  player.AddClip(AnimationClip("Shine", true).AddEvent(0, "Ping").AddEvent(0.5f, "Count", 1).SetLength(0.5f));
  player.Play("Shine");
  h.StepFrames(61);
  // The end of one run and the start of the next are the same moment.
  EXPECT_EQ(sink.notes, (std::vector<std::string>{"Ping@1", "Count1@30", "Ping@30", "Count1@60", "Ping@60"}));
  EXPECT_TRUE(player.IsPlaying());
  player.Stop();
  h.StepFrames(60);
  EXPECT_EQ(sink.notes.size(), 5u);
}

TEST_F(ClipPlayerTest, EventThatPlaysAnotherClipEndsTheFirstRun) {
  sink.replayOn = &player;
  player.AddClip(AnimationClip("Magnet").AddEvent(0.1f, "AttachStart").AddEvent(0.2f, "Ping").SetLength(0.3f));
  player.AddClip(AnimationClip("Second").AddEvent(0.05f, "Count", 2).SetLength(0.1f));
  player.Play("Magnet");
  h.StepSeconds(0.5);
  // The handler replaces the clip while its events are being run. Magnet's Ping, due at 0.2 s, is
  // therefore dropped, and Second starts from 0 at frame 6, so its event at 0.05 s comes three
  // frames later, in frame 9.
  EXPECT_EQ(sink.notes, (std::vector<std::string>{"AttachStart@6", "Count2@9"}));
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, ColourTracksGoThroughTheTargetsColorable) {
  auto& tint = child.AddComponent<Tint>();
  player.AddClip(AnimationClip("Fade").AddTrack("Graphic", ClipProperty::ColorA, AnimationCurve::Linear(0, 1, 0.5f, 0)));
  player.Play("Fade");
  h.StepSeconds(0.5);
  // Only alpha is keyed; the other channels must keep the values the target already had.
  EXPECT_EQ(tint.color, (Color{1, 1, 1, 0}));
}

TEST_F(ClipPlayerTest, HidingTheObjectStopsTheClipAndAnInactiveObjectPlaysNothing) {
  player.AddClip(AnimationClip("Pulse", true).AddTrack("", ClipProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 2)));
  player.Play("Pulse");
  h.StepFrames(10);
  root.SetActive(false);
  EXPECT_FALSE(player.IsPlaying());
  // Hiding stops the run at once, without a step, and leaves the last sampled value in place
  // instead of restoring the old scale.
  float held = root.GetTransform().LocalScale().x;
  h.StepFrames(10);
  EXPECT_EQ(root.GetTransform().LocalScale().x, held);
  EXPECT_FALSE(player.Play("Pulse"));
}

TEST_F(ClipPlayerTest, ClipThatHidesItsOwnObjectStopsBeforeItsEvents) {
  // Two keys at the same time make a step from 1 to 0 with no ramp between them.
  player.AddClip(AnimationClip("Vanish")
                     // Hidden from 0.09 s: the frame at 0.1 s hides it, and the
                     // event due in that same frame must not run.
                     .AddTrack("", ClipProperty::Active, AnimationCurve({{0, 1, 0, 0}, {0.09f, 1, 0, 0}, {0.09f, 0, 0, 0}}))
                     .AddEvent(0.095f, "Ping")
                     .SetLength(0.3f));
  player.Play("Vanish");
  h.StepSeconds(0.5);
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(sink.notes.empty());
  // Had the event been sent to the hidden object, the sink might have missed it and left this log
  // line, so empty notes alone would not prove that it was held back.
  EXPECT_FALSE(Log::Contains("reached no component"));
}

TEST_F(ClipPlayerTest, PlayOnShowStartsTheDefaultClipEachTimeTheObjectIsShown) {
  player.AddClip(AnimationClip("Open").SetLength(0.2f));
  player.SetPlayOnShow(true);
  // The object is already visible when the flag is set, so it has to be hidden and shown again to
  // trigger the start.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(player.IsPlaying("Open"));
}

TEST_F(ClipPlayerTest, PlayerDiesWithItsObjectAndTrackTargetsMayDieFirst) {
  player.AddClip(AnimationClip("Move")
                     .AddTrack("Graphic", ClipProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 10))
                     .AddEvent(0.9f, "Ping"));
  player.Play("Move");
  h.StepFrames(5);
  // The track's target goes away in mid-play; the player must skip it and carry on. The later
  // second of steps passes 0.9 s, where the event would have been due had the root lived.
  w.Destroy(child);
  h.StepFrames(5);
  EXPECT_TRUE(player.IsPlaying());
  w.Destroy(root);
  h.StepSeconds(1);
  SUCCEED();  // the sanitizer build catches a write to a freed object
}

TEST_F(ClipPlayerTest, CopyPlaysOnItsOwnChildrenNotTheOriginals) {
  player.AddClip(AnimationClip("Grow").AddTrack("Graphic", ClipProperty::ScaleX, AnimationCurve::Linear(0, 1, 0.1f, 3)));
  player.Play("Grow");
  // Two frames are a third of the clip, so the original child stands at a scale of about 1.67.
  // Stopping the original player below freezes that value, and any write by the copy to the wrong
  // child would show.
  h.StepFrames(2);
  Object& copy = w.Instantiate(root);
  auto* copied = copy.GetComponent<ClipPlayer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->IsPlaying());  // settings are copied, the play state is not
  float originalScale = child.GetTransform().LocalScale().x;
  player.Stop();
  ASSERT_TRUE(copied->Play("Grow"));
  h.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(copy.FindChild("Graphic")->GetTransform().LocalScale().x, 3);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, originalScale);
}

// Waits while a clip plays, then notes the frame.
class ClipWaiter : public ComponentOf<ClipWaiter> {
 public:
  // Stays -1 until the wait is over, so a routine that never resumes cannot pass for one that did.
  int resumedAt = -1;
  void Wait(ClipPlayer& p) {
    // The player is captured by reference and has to outlive the wait.
    StartRoutine([this, &p]() -> Routine {
      co_await WhilePlaying(p);
      resumedAt = static_cast<int>(GetWorld().GetTime().FrameCount());
    });
  }
};

TEST_F(ClipPlayerTest, RoutineWaitsWhileTheClipPlays) {
  auto& waiter = root.AddComponent<ClipWaiter>();
  player.AddClip(AnimationClip("CongratsStar").SetLength(0.25f));
  // Playing after frame 1 makes frames 2 to 16 the clip's fifteen frames, 0.25 s in all.
  h.StepFrames(1);
  player.Play("CongratsStar");
  waiter.Wait(player);
  h.StepFrames(30);
  // The clip ends in frame 16's clip step, after the routine step: the
  // routine sees it in the next frame.
  EXPECT_EQ(waiter.resumedAt, 17);
}

}  // namespace
}  // namespace engine
