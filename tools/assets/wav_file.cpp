/*
 * Writes 16-bit PCM samples, already interleaved if stereo, behind a 44-byte WAV header.
 */
#include "wav_file.h"

#include <stdexcept>

#include "byte_writer.h"

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int rate,
                                      int channels) {
  // The channel range is tested before the remainder, so zero channels never divides. The size
  // limit keeps the byte counts within 32 bits.
  if (rate <= 0 || channels < 1 || channels > 2 || samples.size() % channels != 0 ||
      samples.size() > 0x3FFFFFF0u / 2) {
    throw std::invalid_argument("wave format out of range");
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  ByteWriter out;
  out.Text("RIFF");
  // Counts everything after this field: 1764 samples give 36 + 3528 = 3564.
  out.U32(4 + 8 + 16 + 8 + dataBytes);
  out.Text("WAVE");
  out.Text("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(static_cast<std::uint32_t>(channels));
  out.U32(static_cast<std::uint32_t>(rate));
  out.U32(static_cast<std::uint32_t>(rate) * blockAlign);
  out.U16(blockAlign);
  out.U16(16);
  out.Text("data");
  out.U32(dataBytes);
  for (std::int16_t s : samples) out.U16(static_cast<std::uint16_t>(s));
  return out.Take();
}
