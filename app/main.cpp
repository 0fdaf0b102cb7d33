// Placeholder until the window and the scenes exist.
#include <cstdio>

#include "board/level_window.h"

int main(int argc, char** argv) {
  // Development only: open one level directly (--level L --seed S).
  if (board::LevelWindowOptions level; board::ParseLevelWindowArgs(argc, argv, level)) {
    return board::RunLevelWindow(level);
  }
  std::puts("velumbra");
  return 0;
}
