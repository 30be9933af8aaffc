// Result codes and flags of the sound layer. The numeric values are the
// ones the game has always tested; the names keep their historical form.
#pragma once

#include <cstdint>

#include "base/hresult.h"

inline constexpr HRESULT DS_OK = S_OK;
// A success: the buffer was made, but without 3D processing.
inline constexpr HRESULT DS_NO_VIRTUALIZATION = MakeResult(0x0878000A);
inline constexpr HRESULT DSERR_ALLOCATED = MakeResult(0x8878000A);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeResult(0x8878001E);
inline constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DSERR_INVALIDCALL = MakeResult(0x88780032);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = MakeResult(0x88780046);
inline constexpr HRESULT DSERR_BADFORMAT = MakeResult(0x88780064);
inline constexpr HRESULT DSERR_NODRIVER = MakeResult(0x88780078);
inline constexpr HRESULT DSERR_BUFFERLOST = MakeResult(0x88780096);

// Cooperative levels.
inline constexpr std::uint32_t DSSCL_NORMAL = 1;
inline constexpr std::uint32_t DSSCL_PRIORITY = 2;
inline constexpr std::uint32_t DSSCL_EXCLUSIVE = 3;
inline constexpr std::uint32_t DSSCL_WRITEPRIMARY = 4;

// Buffer creation flags; only volume control changes behaviour here.
inline constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;

// Buffer status bits.
inline constexpr std::uint32_t DSBSTATUS_PLAYING = 0x00000001;
inline constexpr std::uint32_t DSBSTATUS_BUFFERLOST = 0x00000002;

// Buffer volume range, hundredths of a decibel.
inline constexpr std::int32_t DSBVOLUME_MIN = -10000;
inline constexpr std::int32_t DSBVOLUME_MAX = 0;

namespace platform {

// Music stream events; GetEvent answers E_ABORT when none is waiting.
inline constexpr std::int32_t EC_COMPLETE = 1;
inline constexpr HRESULT E_ABORT = MakeResult(0x80004004);

}  // namespace platform
