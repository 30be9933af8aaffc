// Where the play screen's boxes sit on the 800 x 600 screen, and the
// layout.ini text that tells the game.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;

struct Box {
  int x, y, width, height;
};

struct SkinLayout {
  Box board;
  Box name;
  std::array<Box, 3> previews;
  Box score;
  Box store;
};

// The well sits 60 pixels below the top so a new piece, which enters three
// rows above the well, is fully on screen.
SkinLayout DefaultLayout();

struct ImageEntry {
  std::string_view key;   // key in section "images"
  std::string_view file;  // path relative to the executable's folder, '\' separated
};

// The fifteen images in the order the game reads them, then the settings
// screen's, which a skin may leave out.
const std::vector<ImageEntry>& SkinImages();

std::string LayoutIniText(const SkinLayout& layout);
