// The sunnybeads program. The host that runs the game is not built yet.
#include <cstdio>

int main() {
  std::puts("SunnyBeads: the framework is built; the game cannot start yet.");
  return 0;
}
