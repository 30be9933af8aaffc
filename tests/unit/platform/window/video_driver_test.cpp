/*
 * Tests the choice between accepting SDL's video driver and explaining why it is refused.
 * RefusedDriverReason answers an empty string for a driver that may be used, and otherwise a
 * sentence naming the displays the environment asked for. UnreachableDisplayReason builds the same
 * sentence from the two display names alone.
 */
#include "platform/window/video_driver.h"

#include <gtest/gtest.h>

namespace {

// SDL falls back to drivers that show nothing when no display is reachable;
// those carry the game only when SDL_VIDEODRIVER names them.
TEST(VideoDriver, OnlyDriversThatShowAWindowUnlessNamedOnPurpose) {
  struct Case {
    const char* driver;
    const char* hint;
    bool taken;
  };
  // The hint is a comma-separated list compared without regard to case, so "x11,DUMMY" admits
  // dummy. Only whole names count: "offscreen2" does not admit offscreen. An empty driver name is
  // refused.
  for (const Case& c : {Case{"x11", "", true}, Case{"wayland", "", true}, Case{"KMSDRM", "", true},
                        Case{"offscreen", "", false}, Case{"dummy", "", false},
                        Case{"evdev", "", false}, Case{"dummy", "dummy", true},
                        Case{"dummy", "x11,DUMMY", true}, Case{"offscreen", "x11", false},
                        Case{"offscreen", "offscreen2", false}, Case{"", "", false}}) {
    const std::string reason = platform::RefusedDriverReason(c.driver, c.hint, ":7", "");
    EXPECT_EQ(reason.empty(), c.taken) << c.driver << " / " << c.hint;
    if (!c.taken) {
      // A refusal has to quote the display that was passed in, here ":7".
      EXPECT_NE(reason.find("\":7\""), std::string::npos) << reason;
    }
  }
}

// The player learns what the environment named, not which driver SDL fell to.
TEST(VideoDriver, RefusalSaysWhichDisplayCannotBeReached) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* reason;
  };
  for (const Case& c : {
           Case{"", "",
                "no display to show a window on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
           Case{":97", "", "the display \":97\" named in DISPLAY cannot be reached"},
           Case{"", "wayland-3",
                "the Wayland display \"wayland-3\" named in WAYLAND_DISPLAY cannot be reached"},
           Case{"host:1", "wayland-3",
                "neither the display \"host:1\" named in DISPLAY nor the Wayland display "
                "\"wayland-3\" named in WAYLAND_DISPLAY can be reached"},
       }) {
    // Offscreen without a hint is refused, so this call reaches the display wording; both
    // functions must give identical text for the same two names.
    EXPECT_EQ(platform::RefusedDriverReason("offscreen", "", c.display, c.wayland), c.reason);
    EXPECT_EQ(platform::UnreachableDisplayReason(c.display, c.wayland), c.reason);
  }
}

}  // namespace
