// Result codes the display answers with; the values are the historical ones.
#pragma once

#include "base/hresult.h"

namespace platform {

inline constexpr HRESULT DDERR_INVALIDMODE = MakeResult(0x88760096);
inline constexpr HRESULT DDERR_SURFACELOST = MakeResult(0x887601C2);

}  // namespace platform
