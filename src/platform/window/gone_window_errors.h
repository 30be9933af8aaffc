// SDL wakes a thread that waits for events by sending a message to the
// game's X window over a connection of its own, from whichever thread
// posted the event (the music's end comes from the audio thread), and it
// never forgets a window it wakes through. Xlib reports an error on that
// connection only at its next round trip, however much later, and its
// default answer to any error is to end the process with exit code 1.
// A message to a window that is gone has nobody to reach: while one of
// these lives, that error (BadWindow for X_SendEvent) is let pass, and
// every other error goes on to the handler there was before.
#pragma once

namespace platform {

class GoneWindowErrors {
 public:
  // Only on SDL's X11 driver; elsewhere nothing happens.
  GoneWindowErrors();
  ~GoneWindowErrors();
  GoneWindowErrors(const GoneWindowErrors&) = delete;
  GoneWindowErrors& operator=(const GoneWindowErrors&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace platform
