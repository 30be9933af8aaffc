// The game keeps paths in buffers of 260 wide characters, terminator
// included; a path that does not fit is refused, never cut.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t kPathBufferChars = 260;
inline constexpr std::size_t kMaxPathLength = kPathBufferChars - 1;

}  // namespace platform
