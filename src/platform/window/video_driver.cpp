/*
 * Decides by name whether an SDL video driver can show the game to a person, and words the refusal
 * when it cannot and the hint did not ask for it.
 */
#include "platform/window/video_driver.h"

#include <algorithm>

namespace platform {
namespace {

// Folds only ASCII letters, so the result does not depend on the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

bool ShowsWindows(std::string_view driver) {
  for (const std::string_view unseen : {"offscreen", "dummy", "evdev"})
    if (SameIgnoringCase(driver, unseen)) return false;
  return !driver.empty();
}

// Walks the list comma by comma: with "x11,dummy" it compares "x11", drops four characters, then
// compares "dummy" and stops. Spaces are not trimmed.
bool NamedOnPurpose(std::string_view driver, std::string_view hint) {
  while (!hint.empty()) {
    const std::size_t comma = hint.find(',');
    const std::string_view name = hint.substr(0, comma);
    if (SameIgnoringCase(name, driver)) return true;
    if (comma == std::string_view::npos) break;
    hint.remove_prefix(comma + 1);
  }
  return false;
}

std::string RefusedDriverReason(std::string_view driver, std::string_view hint) {
  if (ShowsWindows(driver) || NamedOnPurpose(driver, hint)) return {};
  return "no display to show a window on (SDL could start only its \"" + std::string(driver) +
         "\" video driver; is DISPLAY or WAYLAND_DISPLAY set?)";
}

}  // namespace platform
