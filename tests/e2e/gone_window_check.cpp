// The window system on a real X server, and a message sent to a window
// that is not there (what SDL's wakeup does when its window has gone):
// the process lives on. Any other error still takes Xlib's way.
//
// gone_window_check send|map
// send: XSendEvent to a missing window; exit code 0 when the process lived
// through it. map: XMapWindow of a missing window, which must still end
// the process through Xlib's handler (exit code 1). 2: no X server.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "platform/window/window_system.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  platform::WindowSystem windows;
  Display* display = XOpenDisplay(nullptr);
  if (!windows.Ok() || display == nullptr) {
    std::fprintf(stderr, "gone_window_check: %s\n", windows.Failure().c_str());
    return 2;
  }
  // Never made by anyone: the ids of this connection start far above.
  const Window missing = 0x1F;
  if (std::strcmp(argv[1], "send") == 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = missing;
    event.xclient.format = 8;
    XSendEvent(display, missing, False, NoEventMask, &event);
  } else {
    XMapWindow(display, missing);
  }
  XSync(display, False);
  XCloseDisplay(display);
  std::puts("lived");
  return 0;
}
