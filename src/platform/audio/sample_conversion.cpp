#include "platform/audio/sample_conversion.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <new>

#include "platform/audio/sound_results.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatFloat = 3;            // WAVE_FORMAT_IEEE_FLOAT
constexpr std::uint16_t kFormatExtensible = 0xFFFE;  // WAVE_FORMAT_EXTENSIBLE
constexpr std::size_t kExtensibleBytes = 22;         // valid bits, mask, sub-format
// The sub-format GUIDs of PCM and float end alike; the first two bytes
// hold the plain format tag.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The plain tag a format stands for: its own, or the sub-format of an
// extensible one (0 when that is not PCM or float).
std::uint16_t PlainTag(const WaveFormat& format) {
  if (format.formatTag != kFormatExtensible) return format.formatTag;
  if (format.cbSize < kExtensibleBytes || format.extra.size() < kExtensibleBytes) return 0;
  const std::uint8_t* guid = format.extra.data() + 6;
  if (!std::equal(std::begin(kGuidTail), std::end(kGuidTail), guid + 2)) return 0;
  return static_cast<std::uint16_t>(guid[0] | guid[1] << 8);
}

// SDL has no packed 24-bit format; those samples are widened to 32 bits.
SDL_AudioFormat SourceFormat(std::uint16_t tag, std::uint16_t bits) {
  if (tag == kFormatFloat) return bits == 32 ? AUDIO_F32LSB : 0;
  if (tag != WAVE_FORMAT_PCM) return 0;
  switch (bits) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    case 24:
    case 32:
      return AUDIO_S32LSB;
    default:
      return 0;
  }
}

// Fills `cvt` for the conversion; false for a format SDL cannot take.
bool Build(const WaveFormat& format, const OutputFormat& output, SDL_AudioCVT* cvt) {
  if (format.channels == 0 || format.channels > 8 || format.samplesPerSec == 0 ||
      format.samplesPerSec > 0x7FFFFFFF)
    return false;
  const SDL_AudioFormat source = SourceFormat(PlainTag(format), format.bitsPerSample);
  if (source == 0) return false;
  if (format.blockAlign != format.channels * (format.bitsPerSample / 8)) return false;
  return SDL_BuildAudioCVT(cvt, source, static_cast<Uint8>(format.channels),
                           static_cast<int>(format.samplesPerSec), output.sdlFormat,
                           static_cast<Uint8>(output.channels), output.rate) >= 0;
}

}  // namespace

bool CanConvert(const WaveFormat& format, const OutputFormat& output) {
  SDL_AudioCVT cvt;
  return Build(format, output, &cvt);
}

// SDL_AudioCVT rather than SDL_AudioStream: the stream of SDL 2.26 drops
// the last output frames of a resampled buffer on flush.
HRESULT ConvertSamples(const WaveFormat& format, std::span<const std::uint8_t> samples,
                       const OutputFormat& output, std::vector<std::uint8_t>* converted) {
  if (!converted) return E_POINTER;
  SDL_AudioCVT cvt;
  if (!Build(format, output, &cvt)) return DSERR_BADFORMAT;
  const std::size_t frames = samples.size() / format.blockAlign;
  const std::size_t inBytes =
      frames * (format.bitsPerSample == 24 ? 4u * format.channels : format.blockAlign);
  const std::size_t room = inBytes * static_cast<std::size_t>(cvt.len_mult);
  if (room > static_cast<std::size_t>(INT_MAX)) return E_OUTOFMEMORY;
  try {
    std::vector<std::uint8_t> work(std::max<std::size_t>(room, 1));
    if (format.bitsPerSample == 24) {  // only PCM comes in 24 bits
      // SDL has no packed 24-bit format: each sample goes to the top of 32.
      for (std::size_t i = 0, o = 0; o + 4 <= inBytes; i += 3, o += 4) {
        work[o] = 0;
        work[o + 1] = samples[i];
        work[o + 2] = samples[i + 1];
        work[o + 3] = samples[i + 2];
      }
    } else if (inBytes > 0) {
      std::copy_n(samples.begin(), inBytes, work.begin());
    }
    cvt.buf = work.data();
    cvt.len = static_cast<int>(inBytes);
    std::size_t outBytes = inBytes;
    if (cvt.needed && inBytes > 0) {
      if (SDL_ConvertAudio(&cvt) != 0) return E_OUTOFMEMORY;
      outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    work.resize(outBytes / output.FrameBytes() * output.FrameBytes());
    // SDL asks for room for its widest step (len_mult times the input);
    // the sound keeps only what it needs for as long as it is loaded.
    work.shrink_to_fit();
    *converted = std::move(work);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace platform
