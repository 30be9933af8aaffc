// Keys a player expects of any game, beside the bindings and never in
// their way: a binding of the same key comes first.
#pragma once

#include <cstdint>

#include "platform/input/dik_codes.h"

// Pauses play, and leaves the screens one goes back from. The controls and
// the best scores already leave on any key; a screen that takes keys of
// its own must still leave on this one.
inline constexpr std::uint8_t kBackKey = platform::DIK_ESCAPE;
