#pragma once
// When the window loop shows its next frame: frames are due one period
// apart, counted from the last due time so that sleeping a little long now
// and then does not lower the rate; a loop that fell more than a period
// behind (a stall, a slow frame) starts counting again from now rather than
// rushing frames to catch up.
namespace engine {

// The due time of the frame after one due at `due`, seen at `now` (seconds).
[[nodiscard]] double NextFrameDue(double due, double now, double period);
// Seconds of one frame at `rate` frames a second; a rate of 0 or less means 60.
[[nodiscard]] double FramePeriod(int rate);

}  // namespace engine
