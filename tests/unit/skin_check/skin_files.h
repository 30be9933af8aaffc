// Skins for the checker's tests: a copy of the built default skin to break,
// and small bitmaps and sounds written byte by byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "temp_folder.h"

namespace skin_test {

namespace fs = std::filesystem;

// The built skin (layout.ini, Skin/, Sounds/) copied into `folder`.
inline void CopyBuiltSkin(const fs::path& folder) {
  const fs::path built(MORVELAN_RUNTIME_DIR);
  fs::copy_file(built / "layout.ini", folder / "layout.ini");
  fs::copy(built / "Skin", folder / "Skin", fs::copy_options::recursive);
  fs::copy(built / "Sounds", folder / "Sounds", fs::copy_options::recursive);
}

inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 24-bit bottom-up BMP of one colour (0xRRGGBB); `compression` other
// than 0 makes one the game refuses.
inline std::string SolidBmp(int width, int height, std::uint32_t rgb,
                            std::uint32_t compression = 0) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
  std::string out = "BM";
  Put32(out, 54 + pixels);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, compression);
  Put32(out, pixels);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      row += static_cast<char>(rgb & 0xFF);
      row += static_cast<char>(rgb >> 8 & 0xFF);
      row += static_cast<char>(rgb >> 16 & 0xFF);
    }
    row.resize(stride, '\0');
    out += row;
  }
  return out;
}

// A WAV file of `frames` silent frames in the format given.
inline std::string Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                       std::uint16_t bits, std::uint32_t frames = 100) {
  const std::uint16_t block = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
  const std::uint32_t data = block * frames;
  // Formats other than PCM carry the size of their extra bytes.
  const std::uint32_t fmt = tag == 1 ? 16 : 18;
  std::string out = "RIFF";
  Put32(out, 4 + 8 + fmt + 8 + data);
  out += "WAVEfmt ";
  Put32(out, fmt);
  Put16(out, tag);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * block);
  Put16(out, block);
  Put16(out, bits);
  if (tag != 1) Put16(out, 0);
  out += "data";
  Put32(out, data);
  out.append(data, '\0');
  return out;
}

// The line (from 1) of `text` on which `line` stands whole; 0 for none.
// Lines end at LF, CR or CRLF.
inline std::size_t LineOf(std::string_view text, std::string_view line) {
  std::size_t number = 0;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    if (text.substr(at, end - at) == line) return number;
    if (end == text.size()) break;
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return 0;
}

}  // namespace skin_test
