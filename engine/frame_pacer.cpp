/*
 * Works out frame timing from its arguments alone, keeping no state between calls.
 */
#include "engine/frame_pacer.h"

namespace engine {

double NextFrameDue(double due, double now, double period) {
  const double next = due + period;
  return next < now ? now + period : next;
}

double FramePeriod(int rate) { return 1.0 / double(rate > 0 ? rate : 60); }

}  // namespace engine
