/*
 * Encodes an Image as a PNG file in memory. EncodePng flattens the pixels into rows, compresses
 * them in one zlib call, then writes the signature and three chunks. Chunk frames each with its
 * length and CRC, and IHDR must come first and IEND last.
 */
#include "png_file.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

#include "byte_writer.h"

namespace {

void Chunk(ByteWriter& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  // The CRC covers the type and the data, not the length.
  ByteWriter typed;
  typed.Text(type);
  typed.Bytes(data);
  const std::vector<std::uint8_t> body = typed.Take();
  out.U32BigEndian(static_cast<std::uint32_t>(data.size()));
  out.Bytes(body);
  out.U32BigEndian(
      static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  ByteWriter header;
  header.U32BigEndian(static_cast<std::uint32_t>(image.Width()));
  header.U32BigEndian(static_cast<std::uint32_t>(image.Height()));
  // 8 bits, RGB, deflate, no filter, no interlace
  for (std::uint32_t v : {8, 2, 0, 0, 0}) header.U8(v);

  // Each row takes one filter byte plus three bytes a pixel: 2401 bytes at width 800.
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(image.Height()) * (1 + 3 * image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    rows.push_back(0);  // filter type None
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = image.Get(x, y);
      // The casts keep the low byte, so 0x1E2844 becomes 1E, 28, 44.
      rows.insert(rows.end(), {static_cast<std::uint8_t>(c >> 16),
                               static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
  // compressBound gives the worst-case size, so the output buffer is large enough. compress2 then
  // overwrites packedSize with the real length, which the resize below needs.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the picture");
  }
  packed.resize(packedSize);

  ByteWriter out;
  out.Text("\x89PNG\r\n\x1a\n");
  Chunk(out, "IHDR", header.Take());
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out.Take();
}
