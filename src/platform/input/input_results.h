// Result codes and flags of the keyboard layer. The numeric values are the
// ones the game has always tested; the names keep their historical form.
#pragma once

#include <cstdint>

#include "base/hresult.h"

inline constexpr HRESULT DI_OK = S_OK;
// Successes: nothing to do (already acquired or unacquired), and events that
// came while the buffer was full were dropped.
inline constexpr HRESULT DI_NOEFFECT = S_FALSE;
inline constexpr HRESULT DI_BUFFEROVERFLOW = S_FALSE;

inline constexpr HRESULT DIERR_GENERIC = E_FAIL;
inline constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DIERR_UNSUPPORTED = E_NOTIMPL;
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = MakeResult(0x80070005);
inline constexpr HRESULT DIERR_NOTACQUIRED = MakeResult(0x8007000C);
inline constexpr HRESULT DIERR_INPUTLOST = MakeResult(0x8007001E);
inline constexpr HRESULT DIERR_ACQUIRED = MakeResult(0x800700AA);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = MakeResult(0x8007047E);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = MakeResult(0x80070481);
inline constexpr HRESULT DIERR_DEVICENOTREG = MakeResult(0x80040154);
inline constexpr HRESULT DIERR_NOTBUFFERED = MakeResult(0x80040207);

// The one interface version there is.
inline constexpr std::uint32_t DIRECTINPUT_VERSION = 0x0800;

// Cooperative levels: one of exclusive / non-exclusive, one of foreground /
// background, and optionally the Windows-key flag (which has no effect here).
inline constexpr std::uint32_t DISCL_EXCLUSIVE = 0x01;
inline constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x02;
inline constexpr std::uint32_t DISCL_FOREGROUND = 0x04;
inline constexpr std::uint32_t DISCL_BACKGROUND = 0x08;
inline constexpr std::uint32_t DISCL_NOWINKEY = 0x10;

// Properties and how they address the device.
inline constexpr std::uint32_t DIPROP_BUFFERSIZE = 1;
inline constexpr std::uint32_t DIPH_DEVICE = 0;
