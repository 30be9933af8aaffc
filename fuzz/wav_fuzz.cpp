// A WAV file, written to a scratch file and read as a sound does: open,
// read the data in uneven pieces to its end, read the format again, rewind
// and read it all once more; then the samples turned into the mixer's
// format when the sound layer takes the format (as a buffer would be).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "audio/wav_reader.h"
#include "fuzz_input.h"
#include "platform/audio/sample_conversion.h"

namespace {

// Reads to the end in pieces of the given sizes, in turn; the bytes read.
std::vector<std::uint8_t> ReadToEnd(WavReader& reader,
                                    std::initializer_list<std::uint32_t> pieces) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> buffer;
  for (auto piece = pieces.begin();;) {
    buffer.assign(*piece, 0);
    std::uint32_t got = 0xDEADBEEF;
    const HRESULT hr = reader.ReadData(buffer.data(), *piece, &got);
    FUZZ_CHECK(hr == S_OK);  // the file does not change while it is read
    FUZZ_CHECK(got <= *piece);
    if (got == 0) break;
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    FUZZ_CHECK(out.size() <= reader.DataSize());
    if (++piece == pieces.end()) piece = pieces.begin();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  static const fuzz::ScratchFile file("sound.wav");
  if (!file.Write(data, size)) return 0;

  WavReader reader;
  const HRESULT opened = reader.Open(file.WidePath().c_str());
  if (opened != S_OK) {
    FUZZ_CHECK(opened == E_FAIL);
    FUZZ_CHECK(reader.DataSize() == 0);
    std::uint8_t byte = 0;
    std::uint32_t got = 0;
    FUZZ_CHECK(reader.ReadData(&byte, 1, &got) == CO_E_NOTINITIALIZED);
    return 0;
  }
  const platform::WaveFormat* format = reader.Format();
  FUZZ_CHECK(format);
  FUZZ_CHECK(format->extra.size() == format->cbSize);
  FUZZ_CHECK(format->formatTag != platform::WAVE_FORMAT_PCM || format->cbSize == 0);
  FUZZ_CHECK(reader.DataSize() <= size);
  const platform::WaveFormat first = *format;

  const auto pieces = ReadToEnd(reader, {1, 7, 4096, 3});
  FUZZ_CHECK(pieces.size() == reader.DataSize());

  FUZZ_CHECK(reader.ReadFormat() == S_OK);
  FUZZ_CHECK(reader.Format() && *reader.Format() == first);
  FUZZ_CHECK(reader.SeekToData() == S_OK);
  const auto whole = ReadToEnd(reader, {reader.DataSize() + 16});
  FUZZ_CHECK(whole == pieces);

  const platform::OutputFormat output = platform::DefaultOutputFormat();
  if (!platform::CanConvert(first, output)) return 0;
  std::vector<std::uint8_t> converted;
  const HRESULT hr = platform::ConvertSamples(first, whole, output, &converted);
  FUZZ_CHECK(hr == S_OK || hr == E_OUTOFMEMORY);
  FUZZ_CHECK(converted.size() % static_cast<std::size_t>(output.FrameBytes()) == 0);
  return 0;
}
