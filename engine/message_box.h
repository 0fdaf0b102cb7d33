#pragma once
// A message for a player who started the game from a desktop and would never
// see the terminal: a window message box with one button.
#include <cstddef>
#include <string>

namespace engine {

// Shows `message` in a window box titled `title` and returns once the player
// has closed it. Returns false at once, showing nothing, where there is no
// screen to show it on: no display, or the dummy and off-screen video drivers
// that tests and CI run with (so a test never waits on a box).
// The message is broken into lines of at most 60 columns (the desktop's box
// does not wrap by itself).
bool ShowMessageBox(const std::string& title, const std::string& message);
// `text` broken at spaces into lines of at most `columns` bytes; a longer
// word keeps a line of its own.
[[nodiscard]] std::string WrapLines(const std::string& text, size_t columns);

}  // namespace engine
