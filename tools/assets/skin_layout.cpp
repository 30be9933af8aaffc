/*
 * Holds the default skin as data and turns a layout into ini text: the image table first, in list
 * order, then one section of four numbers per box.
 */
#include "skin_layout.h"

#include <sstream>

SkinLayout DefaultLayout() {
  SkinLayout l{};
  // Centred across the 800-pixel screen: 300 + 200 leaves 300 on the right.
  l.board = {300, 60, 200, 400};
  l.name = {40, 40, 220, 60};
  l.store = {100, 170, 100, 100};
  l.score = {50, 340, 200, 40};
  // The first box is larger, yet all three share the centre x = 630: 570 + 120 / 2 and 580 + 100 /
  // 2.
  l.previews = {Box{570, 100, 120, 120}, Box{580, 260, 100, 100}, Box{580, 390, 100, 100}};
  return l;
}

const std::vector<ImageEntry>& SkinImages() {
  // Built on the first call and kept until the program exits, so callers may hold the reference.
  static const std::vector<ImageEntry> images{
      {"title", "Skin\\title.bmp"},
      {"pause", "Skin\\pause.bmp"},
      {"optionscreen", "Skin\\optionscreen.bmp"},
      {"gameover", "Skin\\gameover.bmp"},
      {"background", "Skin\\background.bmp"},
      {"start", "Skin\\start.bmp"},
      {"options", "Skin\\options.bmp"},
      {"exit", "Skin\\exit.bmp"},
      {"line", "Skin\\line.bmp"},
      {"left", "Skin\\left.bmp"},
      {"right", "Skin\\right.bmp"},
      {"t", "Skin\\t.bmp"},
      {"block", "Skin\\block.bmp"},
      {"z", "Skin\\z.bmp"},
      {"s", "Skin\\s.bmp"},
      {"settings", "Skin\\settings.bmp"},
      {"bestscores", "Skin\\bestscores.bmp"},
  };
  return images;
}

namespace {

void Section(std::ostringstream& out, std::string_view name, const Box& b) {
  // The leading break leaves a blank line before each heading, as the text before it already ends
  // its line.
  out << "\r\n[" << name << "]\r\n"
      << "x=" << b.x << "\r\ny=" << b.y << "\r\nwidth=" << b.width << "\r\nheight=" << b.height
      << "\r\n";
}

}  // namespace

std::string LayoutIniText(const SkinLayout& layout) {
  std::ostringstream out;
  out << "; Morvelan default skin. Paths are relative to the game's folder.\r\n";
  out << "[images]\r\n";
  for (const ImageEntry& e : SkinImages()) out << e.key << '=' << e.file << "\r\n";
  Section(out, "board", layout.board);
  Section(out, "name", layout.name);
  // Section names count from 1, the array from 0.
  Section(out, "preview1", layout.previews[0]);
  Section(out, "preview2", layout.previews[1]);
  Section(out, "preview3", layout.previews[2]);
  Section(out, "score", layout.score);
  Section(out, "store", layout.store);
  return out.str();
}
