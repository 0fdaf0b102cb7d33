// Placeholder until the window and the scenes exist.
#include <cstdio>

int main() {
  std::puts("velumbra");
  return 0;
}
