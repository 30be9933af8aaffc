#include "png_file.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace {

class ChunkWriter {
 public:
  void Chunk(std::string_view type, const std::vector<std::uint8_t>& data) {
    U32(static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = bytes_.size();
    for (char c : type) bytes_.push_back(static_cast<std::uint8_t>(c));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    U32(static_cast<std::uint32_t>(
        crc32(0, bytes_.data() + typeAt, static_cast<uInt>(bytes_.size() - typeAt))));
  }
  void Raw(std::string_view text) {
    for (char c : text) bytes_.push_back(static_cast<std::uint8_t>(c));
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void U32(std::uint32_t v) {  // PNG is big-endian
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  std::vector<std::uint8_t> bytes_;
};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(image.Width()));
  PutU32(header, static_cast<std::uint32_t>(image.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(image.Height()) * (1 + 3 * image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    rows.push_back(0);  // filter type None
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = image.Get(x, y);
      rows.insert(rows.end(), {static_cast<std::uint8_t>(c >> 16),
                               static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the picture");
  }
  packed.resize(packedSize);

  ChunkWriter out;
  out.Raw("\x89PNG\r\n\x1a\n");
  out.Chunk("IHDR", header);
  out.Chunk("IDAT", packed);
  out.Chunk("IEND", {});
  return out.Take();
}
