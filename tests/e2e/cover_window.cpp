// What a notification or another program's popup does to the game: a
// window over part of the screen for a moment, then gone. It bypasses the
// window manager (as popups do), so that it lies over a full-screen window.
//
// cover_window X Y WIDTH HEIGHT MILLISECONDS
// Exit code 0 once the window has come and gone, 2 for bad arguments or
// no X server.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: cover_window X Y WIDTH HEIGHT MILLISECONDS\n");
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  const int ms = std::atoi(argv[5]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || width <= 0 || height <= 0) return 2;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  XUnmapWindow(display, cover);
  XDestroyWindow(display, cover);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
