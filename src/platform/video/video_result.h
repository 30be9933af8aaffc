// Result codes of the surface store. Values are the historical DirectDraw
// ones so that callers can keep testing them by name.
#pragma once

#include "base/hresult.h"

inline constexpr HRESULT DDERR_INVALIDMODE = MakeResult(0x88760078);
inline constexpr HRESULT DDERR_INVALIDRECT = MakeResult(0x88760096);
inline constexpr HRESULT DDERR_NOCOLORKEY = MakeResult(0x887600D7);
inline constexpr HRESULT DDERR_NOTFOUND = MakeResult(0x887600FF);
inline constexpr HRESULT DDERR_SURFACEBUSY = MakeResult(0x887601AE);
inline constexpr HRESULT DDERR_SURFACELOST = MakeResult(0x887601C2);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = MakeResult(0x8876021C);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = MakeResult(0x88760246);
inline constexpr HRESULT DDERR_NOTLOCKED = MakeResult(0x88760248);
