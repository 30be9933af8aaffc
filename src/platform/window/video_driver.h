// Which of SDL's video drivers may carry the game. SDL falls back to
// drivers that show nothing to anyone (offscreen, dummy) when no display is
// reachable; a game running there would run unseen at a full core. Those
// are taken only when SDL_VIDEODRIVER names them on purpose, as tests do.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for a driver that shows its windows to a person.
bool ShowsWindows(std::string_view driver);

// True when `hint` (SDL_VIDEODRIVER: one name or a comma-separated list)
// names `driver`, ignoring case.
bool NamedOnPurpose(std::string_view driver, std::string_view hint);

// Why no display could be reached, in the player's words: what DISPLAY and
// WAYLAND_DISPLAY (their values; empty when unset) name, or that neither is set.
std::string UnreachableDisplayReason(std::string_view display, std::string_view waylandDisplay);

// Why the driver SDL's video started on cannot carry the game, or empty
// when it can; `hint` as for NamedOnPurpose. SDL ends on such a driver
// only when no display was reached: the reason says which.
std::string RefusedDriverReason(std::string_view driver, std::string_view hint,
                                std::string_view display, std::string_view waylandDisplay);

}  // namespace platform
