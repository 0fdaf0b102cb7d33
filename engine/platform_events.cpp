/*
 * Translates SDL events into pointer, text and erase input, converting positions to output pixels.
 * The result of FeedPlatformEvent tells whether the event's type is handled here, not whether
 * anything was queued: a right click or an ordinary key press returns true and queues nothing.
 */
#include "engine/platform_events.h"

#include <SDL.h>

#include "engine/input.h"
#include "engine/render_device.h"

namespace engine {

Vec2 WindowScale::ToScreen(Vec2 point) const {
  // With a window of 400 by 300 points and an output of 800 by 600 pixels, (100, 50) becomes (200,
  // 500). A window size of zero uses a factor of 1 instead of dividing by it.
  const float kx = window.x > 0 ? pixels.x / window.x : 1, ky = window.y > 0 ? pixels.y / window.y : 1;
  return {point.x * kx, pixels.y - point.y * ky};
}

WindowScale WindowScale::Of(const RenderDevice& device) {
  const Vec2 pixels{float(device.Width()), float(device.Height())};
  if (!device.Window()) return {pixels, pixels};
  int w = 1, h = 1;
  SDL_GetWindowSize(device.Window(), &w, &h);
  return {{float(w), float(h)}, pixels};
}

bool FeedPlatformEvent(Input& input, const SDL_Event& e, const WindowScale& scale) {
  using K = PointerEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as touches; a synthesised mouse would be a second finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input.Inject({e.type == SDL_MOUSEBUTTONDOWN ? K::Down : K::Up, 0,
                    scale.ToScreen({float(e.button.x), float(e.button.y)})});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.Inject({(e.motion.state & SDL_BUTTON_LMASK) ? K::Move : K::Hover, 0,
                    scale.ToScreen({float(e.motion.x), float(e.motion.y)})});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger id 0 becomes 1 and id 2003 becomes 4; the added 1 keeps touches apart from the
      // mouse.
      const K kind = e.type == SDL_FINGERDOWN ? K::Down : e.type == SDL_FINGERUP ? K::Up : K::Move;
      // Touch positions are fractions of the window; fingers count from 1, the mouse is 0.
      input.Inject({kind, 1 + int(e.tfinger.fingerId % 1000),
                    scale.ToScreen({e.tfinger.x * scale.window.x, e.tfinger.y * scale.window.y})});
      return true;
    }
    case SDL_TEXTINPUT:
      input.InjectText(e.text.text);
      return true;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_BACKSPACE) input.InjectBackspace();
      return true;
    default:
      return false;
  }
}

}  // namespace engine
