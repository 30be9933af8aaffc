#include "platform/audio/sample_conversion.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <new>

#include "platform/audio/sound_results.h"

namespace platform {
namespace {

struct StreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using StreamPtr = std::unique_ptr<SDL_AudioStream, StreamFree>;

// SDL has no packed 24-bit format; those samples are widened to 32 bits.
SDL_AudioFormat SourceFormat(std::uint16_t bits) {
  switch (bits) {
    case 8: return AUDIO_U8;
    case 16: return AUDIO_S16LSB;
    case 24:
    case 32: return AUDIO_S32LSB;
    default: return 0;
  }
}

StreamPtr MakeStream(const WaveFormat& format, const OutputFormat& output) {
  if (format.formatTag != WAVE_FORMAT_PCM || format.channels == 0 ||
      format.samplesPerSec == 0 || format.samplesPerSec > 0x7FFFFFFF)
    return nullptr;
  const SDL_AudioFormat source = SourceFormat(format.bitsPerSample);
  if (source == 0) return nullptr;
  if (format.blockAlign != format.channels * (format.bitsPerSample / 8)) return nullptr;
  return StreamPtr(SDL_NewAudioStream(source, static_cast<Uint8>(std::min<int>(format.channels, 255)),
                                      static_cast<int>(format.samplesPerSec), output.sdlFormat,
                                      static_cast<Uint8>(output.channels), output.rate));
}

}  // namespace

bool CanConvert(const WaveFormat& format, const OutputFormat& output) {
  return MakeStream(format, output) != nullptr;
}

HRESULT ConvertSamples(const WaveFormat& format, std::span<const std::uint8_t> samples,
                       const OutputFormat& output, std::vector<std::uint8_t>* converted) {
  if (!converted) return E_POINTER;
  StreamPtr stream = MakeStream(format, output);
  if (!stream) return DSERR_BADFORMAT;
  const std::size_t frames = samples.size() / format.blockAlign;
  try {
    std::vector<std::uint8_t> widened;
    std::span<const std::uint8_t> source = samples.first(frames * format.blockAlign);
    if (format.bitsPerSample == 24) {
      widened.resize(source.size() / 3 * 4);
      for (std::size_t i = 0, o = 0; i + 3 <= source.size(); i += 3, o += 4) {
        widened[o] = 0;
        widened[o + 1] = source[i];
        widened[o + 2] = source[i + 1];
        widened[o + 3] = source[i + 2];
      }
      source = widened;
    }
    // SDL takes at most an int at a time.
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < source.size(); at += kPiece) {
      const std::size_t n = std::min(kPiece, source.size() - at);
      if (SDL_AudioStreamPut(stream.get(), source.data() + at, static_cast<int>(n)) != 0)
        return E_OUTOFMEMORY;
    }
    if (SDL_AudioStreamFlush(stream.get()) != 0) return E_OUTOFMEMORY;
    const int available = SDL_AudioStreamAvailable(stream.get());
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(available, 0)));
    const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream.get(), out.data(), available);
    if (got < 0) return E_OUTOFMEMORY;
    out.resize(static_cast<std::size_t>(got) / output.FrameBytes() * output.FrameBytes());
    *converted = std::move(out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace platform
