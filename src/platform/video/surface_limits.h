// The largest surface the store makes. Far beyond any image of the game; it
// keeps a hostile bitmap header from asking for gigabytes.
#pragma once

namespace platform {

inline constexpr int kMaxSurfaceSide = 16384;
inline constexpr long long kMaxSurfacePixels = 64LL * 1024 * 1024;

}  // namespace platform
