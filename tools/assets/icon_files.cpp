/*
 * Turns the shared icon pattern into a pixel image for PNG files and into SVG text. Both take
 * their colours from icon_picture, so a change to the pattern reaches both.
 */
#include "icon_files.h"

#include <cstdio>
#include <sstream>

#include "framework/icon_picture.h"

namespace {

std::string Hex(std::uint32_t argb) {
  // Exactly '#', six digits and the terminating null; masking off the alpha byte keeps the number
  // to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
  return text;
}

}  // namespace

Image PaintIcon(int size) {
  Image image(size, size);
  const std::vector<std::uint32_t> pixels = icon_picture::DrawIcon(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      image.Set(x, y, pixels[static_cast<std::size_t>(y) * size + x] & 0xFFFFFFu);
  }
  return image;
}

// One unit per pattern cell; the lit edges a 32nd of the picture wide, as
// the large PNG icons draw them.
std::string IconSvg() {
  using namespace icon_picture;
  const double edge = kPatternSize / 32.0;
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 "
      << kPatternSize << ' ' << kPatternSize << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize; ++x) {
      const char cell = kPattern[y][x];
      out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\""
          << Hex(CellColour(cell, true)) << "\"/>\n";
      // Equal lit and plain colours mean a flat cell, where a second square would not show.
      if (CellColour(cell, true) == CellColour(cell, false)) continue;
      // Shifted and shrunk by the same amount, this square still ends at x + 1 and y + 1, leaving
      // the lit colour visible only along the top and left.
      out << "  <rect x=\"" << x + edge << "\" y=\"" << y + edge << "\" width=\"" << 1 - edge
          << "\" height=\"" << 1 - edge << "\" fill=\"" << Hex(CellColour(cell, false)) << "\"/>\n";
    }
  }
  out << "</svg>\n";
  return out.str();
}
