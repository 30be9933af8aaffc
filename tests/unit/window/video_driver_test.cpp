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
  for (const Case& c : {Case{"x11", "", true}, Case{"wayland", "", true}, Case{"KMSDRM", "", true},
                        Case{"offscreen", "", false}, Case{"dummy", "", false},
                        Case{"evdev", "", false}, Case{"dummy", "dummy", true},
                        Case{"dummy", "x11,DUMMY", true}, Case{"offscreen", "x11", false},
                        Case{"offscreen", "offscreen2", false}, Case{"", "", false}}) {
    const std::string reason = platform::RefusedDriverReason(c.driver, c.hint);
    EXPECT_EQ(reason.empty(), c.taken) << c.driver << " / " << c.hint;
    if (!c.taken && *c.driver) {
      EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.driver), std::string::npos) << reason;
    }
  }
}

}  // namespace
