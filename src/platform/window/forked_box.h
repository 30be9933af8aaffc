// SDL shows its message box on X11 from a forked child process, which the
// parent only waits for. Killed meanwhile, the parent would leave the box
// on the screen, a child of init, until someone pressed OK.
#pragma once

namespace platform {

// While one lives, a child this process forks is ended (SIGKILL) as soon
// as this process ends, however it ends. Window thread only, one at a time.
class ForkedBoxEndsWithUs {
 public:
  ForkedBoxEndsWithUs();
  ~ForkedBoxEndsWithUs();
  ForkedBoxEndsWithUs(const ForkedBoxEndsWithUs&) = delete;
  ForkedBoxEndsWithUs& operator=(const ForkedBoxEndsWithUs&) = delete;
};

}  // namespace platform
