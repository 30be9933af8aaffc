// first_pixel: starts a program and prints how many milliseconds pass
// until its picture shows on the X server: the first moment some pixel of
// a grid over the 800 x 600 area at the screen's top-left corner is
// neither black nor what was there before the program started. The
// program keeps running; its process id is printed after the time
// ("<ms> <pid>"), so that the caller can go on measuring it.
//   first_pixel <timeout seconds> <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Rows every 50 pixels, full width: cheap to fetch, and no picture of
// the game or the reference can be black on all of them.
std::vector<unsigned long> Sample(Display* x) {
  std::vector<unsigned long> pixels;
  const Window root = DefaultRootWindow(x);
  for (int y = 25; y < 600; y += 50) {
    XImage* row = XGetImage(x, root, 0, y, 800, 1, AllPlanes, ZPixmap);
    if (!row) return {};
    for (int i = 0; i < 800; i += 4) pixels.push_back(XGetPixel(row, i, 0) & 0xFFFFFF);
    XDestroyImage(row);
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_pixel <timeout s> <program> [args...]\n");
    return 2;
  }
  const double timeout = std::atof(argv[1]);
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "first_pixel: no X display\n");
    return 1;
  }
  const std::vector<unsigned long> before = Sample(x);
  const double start = Now();
  const pid_t child = fork();
  if (child == 0) {
    // Our caller reads our output to its end: the program must not hold it.
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  while (Now() - start < timeout) {
    const std::vector<unsigned long> now = Sample(x);
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
      if (now[i] != 0 && now[i] != before[i]) {
        std::printf("%.1f %d\n", (Now() - start) * 1000.0, static_cast<int>(child));
        return 0;
      }
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "first_pixel: %s ended before it showed anything\n", argv[2]);
      return 1;
    }
  }
  std::fprintf(stderr, "first_pixel: nothing shown within %.0f s\n", timeout);
  kill(child, SIGTERM);
  return 1;
}
