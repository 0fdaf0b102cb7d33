/*
 * Shows an SDL error box with its message wrapped to short lines, or returns false when the
 * environment offers no display.
 */
#include "engine/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {
bool NoScreen() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view d = driver ? driver : "";
  if (d == "dummy" || d == "offscreen") return true;
  // X11 and Wayland desktops announce themselves; without either there is no box to show.
  return !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
}
}  // namespace

std::string WrapLines(const std::string& text, size_t columns) {
  std::string out, line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the joining space: with 10 columns, a line of 5 takes a word of 4 but not one of 5.
    // An empty line takes a word of any length, so an overlong first word does not leave a blank
    // line before it.
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + line;
}

bool ShowMessageBox(const std::string& title, const std::string& message) {
  if (NoScreen()) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapLines(message, 60).c_str(), nullptr) == 0;
}

}  // namespace engine
