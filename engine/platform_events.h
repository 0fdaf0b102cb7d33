#pragma once
// The window's pointer, touch and key events as the game's input reads them.
// The app's loop hands every platform event here; tests push the same events.
#include "engine/math.h"

union SDL_Event;

namespace engine {

class Input;
class RenderDevice;

// Window points (as the platform reports them, y down) to screen pixels
// (lower-left origin, y up) of an output `pixels` wide and high.
struct WindowScale {
  Vec2 window{1, 1};  // the window's size in points
  Vec2 pixels{1, 1};  // the output's size in pixels

  [[nodiscard]] Vec2 ToScreen(Vec2 point) const;
  // The window and output sizes of `device` as they stand (1:1 off-screen).
  [[nodiscard]] static WindowScale Of(const RenderDevice& device);
};

// Queues one platform event on `input`: the left mouse button and the motion
// while it is held (finger 0; motion without it is a hover), touches (fingers
// 1 and up), typed text and the erase key. False for every other event.
bool FeedPlatformEvent(Input& input, const SDL_Event& event, const WindowScale& scale);

}  // namespace engine
