/*
 * Decides from names alone whether a started video driver may carry the game, and words the reason
 * when it may not. An empty reason means the driver is accepted.
 */
#include "platform/window/video_driver.h"

#include "base/text.h"

namespace platform {

bool ShowsWindows(std::string_view driver) {
  for (const std::string_view unseen : {"offscreen", "dummy", "evdev"})
    if (SameName(driver, unseen)) return false;
  // An empty name, as when no driver is running, counts as showing nothing.
  return !driver.empty();
}

bool NamedOnPurpose(std::string_view driver, std::string_view hint) {
  while (!hint.empty()) {
    // Takes one name per round: "x11,dummy" gives "x11", then "dummy". Without a comma, substr
    // takes the whole rest and the loop ends after it.
    const std::size_t comma = hint.find(',');
    const std::string_view name = hint.substr(0, comma);
    if (SameName(name, driver)) return true;
    if (comma == std::string_view::npos) break;
    hint.remove_prefix(comma + 1);
  }
  return false;
}

std::string UnreachableDisplayReason(std::string_view display, std::string_view waylandDisplay) {
  const std::string x11 = "the display \"" + std::string(display) + "\" named in DISPLAY";
  const std::string wayland =
      "the Wayland display \"" + std::string(waylandDisplay) + "\" named in WAYLAND_DISPLAY";
  if (display.empty() && waylandDisplay.empty()) {
    return "no display to show a window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  if (waylandDisplay.empty()) return x11 + " cannot be reached";
  if (display.empty()) return wayland + " cannot be reached";
  return "neither " + x11 + " nor " + wayland + " can be reached";
}

std::string RefusedDriverReason(std::string_view driver, std::string_view hint,
                                std::string_view display, std::string_view waylandDisplay) {
  // Either ground is enough: an unseen driver passes when the hint names it.
  if (ShowsWindows(driver) || NamedOnPurpose(driver, hint)) return {};
  return UnreachableDisplayReason(display, waylandDisplay);
}

}  // namespace platform
