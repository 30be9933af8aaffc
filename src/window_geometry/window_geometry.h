// The game window's size, place and maximised state as kept between runs,
// and the text of the file that keeps them (window.ini). Plain data: no
// SDL, no files; the caller reads and writes the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"

struct WindowGeometry {
  // Where the window is put: the top-left corner of its frame, in screen
  // units (what the desktop is asked for when the window is made).
  std::int32_t x = 0;
  std::int32_t y = 0;
  // The client area of the window when it is neither maximised nor full
  // screen.
  std::int32_t width = 800;
  std::int32_t height = 600;
  bool maximized = false;

  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// Sizes beyond this are not a window's.
inline constexpr std::int32_t kMaxWindowSide = 16384;

// The geometry in `text`; nothing when the text is not a whole one (a key
// missing or twice, a number that is not one or out of range, a size of 0).
std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text);

// The file's text for `geometry`; ParseWindowGeometry reads it back.
std::string WindowGeometryText(const WindowGeometry& geometry);

// Whether the window's rectangle lies wholly on one of `monitors`: a
// geometry that does not (a monitor unplugged, a smaller screen) is not
// used.
bool FitsOnAMonitor(const WindowGeometry& geometry, const std::vector<Rect>& monitors);
