// Turning a buffer's PCM samples into the mixer's output format.
// Private to platform/audio.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/hresult.h"
#include "platform/audio/mixer_session.h"
#include "platform/audio/wave_format.h"

namespace platform {

// Whether samples of `format` can be turned into `output`: PCM with 8, 16,
// 24 or 32 bits or IEEE float with 32, plain or as the sub-format of
// WAVE_FORMAT_EXTENSIBLE (its valid bits and channel mask are not looked
// at), a block alignment that matches, a rate and channel count SDL can
// convert.
bool CanConvert(const WaveFormat& format, const OutputFormat& output);

// Converts the whole frames of `samples`. DSERR_BADFORMAT for a format
// CanConvert refuses, E_OUTOFMEMORY when memory runs out.
HRESULT ConvertSamples(const WaveFormat& format, std::span<const std::uint8_t> samples,
                       const OutputFormat& output, std::vector<std::uint8_t>* converted);

}  // namespace platform
