// Byte output for the file formats the generator writes: little-endian
// (BMP, WAV) unless a name says otherwise (PNG is big-endian).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class ByteWriter {
 public:
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void U32BigEndian(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) U8(v >> shift);
  }
  void Text(std::string_view s) {
    for (char c : s) U8(static_cast<unsigned char>(c));
  }
  void Bytes(const std::vector<std::uint8_t>& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};
