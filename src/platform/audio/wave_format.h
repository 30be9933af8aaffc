// The layout of a PCM stream as a WAV file's "fmt " chunk gives it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  // Size of `extra`: 0 for PCM, else what the file declared.
  std::uint16_t cbSize = 0;
  std::vector<std::uint8_t> extra;

  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

}  // namespace platform
