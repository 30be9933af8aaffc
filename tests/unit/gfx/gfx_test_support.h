// Helpers shared by the graphics tests: pixel access, temp folders and a
// writer of small bitmap files.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/paths/wide_text.h"
#include "platform/video/surface.h"
#include "support/pixel_reader.h"

namespace gfx_test {

// The raw value, all its bits.
inline std::uint32_t PixelAt(const platform::Surface& s, int x, int y) {
  return test_support::RawPixelAt(*s.Raw(), x, y);
}

inline void SetPixel(platform::Surface& s, int x, int y, std::uint32_t v) {
  SDL_Surface* raw = s.Raw();
  const int b = raw->format->BytesPerPixel;
  std::memcpy(static_cast<std::uint8_t*>(raw->pixels) + y * raw->pitch + x * b, &v,
              static_cast<std::size_t>(b));
}

// Every pixel of the surface, row by row.
inline std::vector<std::uint32_t> Pixels(const platform::Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out.push_back(PixelAt(s, x, y));
  return out;
}

// A path as the game's wide-character file API takes it.
inline std::wstring Wide(const std::filesystem::path& path) {
  return platform::ToWide(path.native()).value_or(L"");
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvelan-gfx-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  v[at] = static_cast<std::uint8_t>(x);
  v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}

inline void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  Put16(v, at, x);
  Put16(v, at + 2, x >> 16);
}

// A packed DIB: 40-byte header, `table` (palette entries or masks, one
// 32-bit word each) and `rows` as stored in the file (already padded).
inline std::vector<std::uint8_t> MakeDib(std::int32_t width, std::int32_t height, int bitCount,
                                         std::uint32_t compression, std::uint32_t clrUsed,
                                         const std::vector<std::uint32_t>& table,
                                         const std::vector<std::uint8_t>& rows) {
  std::vector<std::uint8_t> dib(40 + 4 * table.size());
  Put32(dib, 0, 40);
  Put32(dib, 4, static_cast<std::uint32_t>(width));
  Put32(dib, 8, static_cast<std::uint32_t>(height));
  Put16(dib, 12, 1);
  Put16(dib, 14, static_cast<std::uint32_t>(bitCount));
  Put32(dib, 16, compression);
  Put32(dib, 32, clrUsed);
  for (std::size_t i = 0; i < table.size(); ++i) Put32(dib, 40 + 4 * i, table[i]);
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

// The file form: a 14-byte file header (left zero: it is not read) first.
inline std::vector<std::uint8_t> MakeBmpFile(const std::vector<std::uint8_t>& dib) {
  std::vector<std::uint8_t> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace gfx_test
