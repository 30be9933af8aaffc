// Fixtures for the audio tests: a private temp folder, WAV files built
// byte by byte, and wide paths for the game's API.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvelan-audio-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::wstring Wide(const std::filesystem::path& path) {
  const std::string s = path.string();
  return std::wstring(s.begin(), s.end());  // test paths are ASCII
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A chunk with its header; `size` overrides the stated size. Odd sizes get
// their pad byte unless `pad` is false.
inline Bytes Chunk(const char* id, const Bytes& payload, std::int64_t size = -1, bool pad = true) {
  Bytes b(id, id + 4);
  Put32(b,
        size < 0 ? static_cast<std::uint32_t>(payload.size()) : static_cast<std::uint32_t>(size));
  b.insert(b.end(), payload.begin(), payload.end());
  if (pad && (payload.size() & 1)) b.push_back(0);
  return b;
}

inline Bytes Fmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::uint16_t tag = 1) {
  Bytes b;
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

// "RIFF" <size> "WAVE" around the chunks; `riffSize` overrides the size.
inline Bytes Riff(const std::vector<Bytes>& chunks, std::int64_t riffSize = -1) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Put32(b, riffSize < 0 ? static_cast<std::uint32_t>(body.size())
                        : static_cast<std::uint32_t>(riffSize));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline Bytes Wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 const Bytes& data) {
  return Riff({Chunk("fmt ", Fmt(channels, rate, bits)), Chunk("data", data)});
}

// 16-bit little-endian samples.
inline Bytes Samples16(const std::vector<std::int16_t>& samples) {
  Bytes b;
  for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
  return b;
}

inline Bytes Counting(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

}  // namespace audio_test
