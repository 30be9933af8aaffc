// Process entry. The window and the game loop are not built yet; until
// they are, the program says so instead of pretending to run.
#include <cstdio>

int main() {
  std::puts("Morvelan: the game window is not built yet; see README.md.");
  return 0;
}
