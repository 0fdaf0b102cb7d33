/*
 * Feeds plain numbers of seconds to the arithmetic that says when the next frame is due, so the
 * rhythm, the restart after a stall and the default rate are checked without a clock or a sleep.
 */
#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacerTest, FramesAreDueOnePeriodApartAndALateLoopStartsAgainFromNow) {
  const double p = FramePeriod(60);
  struct Case {
    double due, now, next;
    const char* what;
  };
  const Case cases[] = {
      {1.0, 1.004, 1.0 + p, "early: the next frame is one period after the last due time"},
      {1.0, 1.0 + p * 0.99, 1.0 + p, "a frame that took nearly a period still keeps the rhythm"},
      {1.0, 1.0 + p + 0.002, 1.0 + p + 0.002 + p, "more than a period behind: counted again from now"},
      {1.0, 5.0, 5.0 + p, "a long stall gives no burst of catch-up frames"},
  };
  for (const Case& c : cases) EXPECT_NEAR(NextFrameDue(c.due, c.now, p), c.next, 1e-12) << c.what;
}

TEST(FramePacerTest, OversleepingNowAndThenDoesNotLowerTheRate) {
  const double p = FramePeriod(60);
  double due = 0, now = 0;
  int frames = 0;
  while (now < 10) {
    due = NextFrameDue(due, now, p);
    // Late by 1.5 ms on every third frame and 0.2 ms on the others. Counted from the last due time
    // this never adds up; counted from now it would average 0.63 ms a frame and give about 578
    // frames.
    now = due + (frames % 3 == 0 ? 0.0015 : 0.0002);  // the sleep ends a little late
    ++frames;
  }
  EXPECT_NEAR(frames, 600, 2);
}

TEST(FramePacerTest, NoRateSetMeansTheGamesSixty) {
  EXPECT_DOUBLE_EQ(FramePeriod(0), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FramePeriod(-1), 1.0 / 60);
}

}  // namespace
}  // namespace engine
