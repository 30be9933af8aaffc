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

// Why the driver SDL's video started on cannot carry the game, or empty
// when it can; `hint` as for NamedOnPurpose.
std::string RefusedDriverReason(std::string_view driver, std::string_view hint);

}  // namespace platform
