/*
 * Turns a picture into a complete BMP file in memory: sizes first, then both headers, then the
 * rows from last to first. The sizes are worked out up front because the headers hold them.
 */
#include "bmp_file.h"

#include "byte_writer.h"

std::vector<std::uint8_t> EncodeBmp24(const Image& image) {
  constexpr std::uint32_t headersSize = 14 + 40;
  // Rounds the row up to a multiple of 4: width 5 gives 15 bytes and a stride of 16, width 4 stays
  // at 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(image.Width()) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(image.Height());

  ByteWriter out;
  out.Text("BM");
  out.U32(headersSize + pixelBytes);
  out.U16(0);
  out.U16(0);
  out.U32(headersSize);

  out.U32(40);
  out.U32(static_cast<std::uint32_t>(image.Width()));
  out.U32(static_cast<std::uint32_t>(image.Height()));  // positive: bottom-up
  out.U16(1);                                           // planes
  out.U16(24);
  out.U32(0);  // BI_RGB
  out.U32(pixelBytes);
  out.U32(2835);  // 72 dpi
  out.U32(2835);
  out.U32(0);
  out.U32(0);

  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Colour c = image.Get(x, y);
      // The low byte of 0xRRGGBB is blue, so the bytes go out as blue, green, red.
      out.U8(c & 0xFF);
      out.U8((c >> 8) & 0xFF);
      out.U8((c >> 16) & 0xFF);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(image.Width()) * 3; pad < stride; ++pad) {
      out.U8(0);
    }
  }
  return out.Take();
}
