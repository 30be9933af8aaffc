#include "screen_pictures.h"

#include <string>
#include <vector>

#include "cell_art.h"
#include "paint.h"
#include "pixel_font.h"
#include "skin_layout.h"

namespace {

constexpr Colour kNight = 0x1C1648;
constexpr Colour kPale = 0xECEFFF;
constexpr Colour kGold = 0xFFCC33;
constexpr Colour kInk = 0x140C28;

std::vector<CellColours> PieceColours() {
  std::vector<CellColours> colours;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 9}) colours.push_back(KindColours(k));
  return colours;
}

int CentredX(int width, std::string_view text, int cell) {
  return (width - TextWidth(text, cell)) / 2;
}

void ShadowedBlockText(Image& image, int x, int y, std::string_view text, int cell, int bevel,
                       const std::vector<CellColours>& colours, Colour shadow, int offset,
                       Bevel mode = Bevel::Outline) {
  for (int d = 1; d <= offset; ++d) DrawFlatText(image, x + d, y + d, text, cell, shadow);
  DrawBlockText(image, x, y, text, cell, bevel, colours, mode);
}

// A key and what it does, the key in gold.
void KeyLine(Image& image, int x, int actionX, int y, std::string_view key, std::string_view action,
             int cell) {
  DrawOutlinedText(image, x, y, key, cell, kGold, kInk, 1);
  DrawOutlinedText(image, actionX, y, action, cell, kPale, kInk, 1);
}

}  // namespace

Image PaintTitle() {
  Image image(ScreenWidth, 300);
  // Fades to black at the bottom, where the game's black menu area begins.
  image.FillVerticalGradient(0, 0, ScreenWidth, 300, kNight, 0x000000);
  Rng rng(0x7469746C);
  const std::string_view name = "MORVELAN";
  const int cell = 15;
  const int x = CentredX(ScreenWidth, name, cell), y = 62;
  const Box letters{x - 10, y - 10, TextWidth(name, cell) + 20, TextHeight(cell) + 80};
  ScatterPieces(image, {24, 8, ScreenWidth - 48, 272}, letters, 12, 14, 0.72, 0x0A0820, rng);
  ShadowedBlockText(image, x, y, name, cell, 3, PieceColours(), 0x07050F, 6, Bevel::EachCell);

  const std::string_view tagline = "FALLING BLOCKS. PERFECT SQUARES.";
  DrawOutlinedText(image, CentredX(ScreenWidth, tagline, 3), y + TextHeight(cell) + 34, tagline, 3,
                   0xB8B0E0, 0x07050F, 1);
  return image;
}

Image PaintOptionScreen() {
  Image image(ScreenWidth, ScreenHeight);
  image.FillVerticalGradient(0, 0, ScreenWidth, ScreenHeight, kNight, 0x05040E);
  FaintChecker(image, {0, 0, ScreenWidth, ScreenHeight}, 40, 0x6A60B0, 0.03);

  const std::string_view heading = "CONTROLS";
  ShadowedBlockText(image, CentredX(ScreenWidth, heading, 10), 36, heading, 10, 2, PieceColours(),
                    0x07050F, 4);

  const PanelStyle panel{0x221C50, 0x8A80D0, 0x0A0820, 0x3C3478, 5};
  const Box left{30, 150, 360, 330};
  const Box right{420, 150, 350, 330};
  DrawPanel(image, left, 0, panel);
  DrawPanel(image, right, 0, panel);

  const int cell = 3, step = 34;
  int y = left.y + 16;
  DrawOutlinedText(image, left.x + 16, y, "IN PLAY", cell, 0x9FD8FF, kInk, 1);
  struct Row {
    std::string_view key, action;
  };
  const Row play[] = {{"\1", "MOVE LEFT"}, {"\2", "MOVE RIGHT"}, {"\4", "SOFT DROP"},
                      {"\3", "HARD DROP"}, {"A", "ROTATE LEFT"}, {"S", "ROTATE RIGHT"},
                      {"SPACE", "STORE"},  {"P", "PAUSE"}};
  y += step + 8;
  for (const Row& r : play) {
    KeyLine(image, left.x + 20, left.x + 128, y, r.key, r.action, cell);
    y += step;
  }

  y = right.y + 16;
  DrawOutlinedText(image, right.x + 16, y, "PAUSED", cell, 0x9FD8FF, kInk, 1);
  const Row paused[] = {{"C", "CONTINUE"}, {"Q", "QUIT TO TITLE"}, {"X", "EXIT"}};
  y += step + 8;
  for (const Row& r : paused) {
    KeyLine(image, right.x + 20, right.x + 70, y, r.key, r.action, cell);
    y += step;
  }
  y += 14;
  DrawOutlinedText(image, right.x + 16, y, "TITLE, GAME OVER", cell, 0x9FD8FF, kInk, 1);
  const Row menus[] = {{"S", "START A GAME"}, {"O", "OPTIONS"}, {"X", "EXIT"}};
  y += step + 8;
  for (const Row& r : menus) {
    KeyLine(image, right.x + 20, right.x + 70, y, r.key, r.action, cell);
    y += step;
  }

  const std::string_view screenKey = "ALT+F11  WINDOW OR FULL SCREEN";
  DrawOutlinedText(image, CentredX(ScreenWidth, screenKey, 2), 508, screenKey, 2, kPale, kInk, 1);
  const std::string_view back = "PRESS ANY KEY TO RETURN";
  DrawOutlinedText(image, CentredX(ScreenWidth, back, 3), 548, back, 3, kGold, kInk, 1);
  return image;
}

Image PaintPause() {
  Image image(440, 250, KeyGreen);
  DrawPanel(image, {6, 6, 428, 238}, 0, {0x232852, 0x8088C8, 0x0C0E20, 0x3A4070, 5});
  image.FillVerticalGradient(6, 6, 428, 238, 0x2A2F5E, 0x171A38);
  RoundCornersToKey(image, 10);

  const std::string_view heading = "PAUSED";
  ShadowedBlockText(image, CentredX(440, heading, 8), 28, heading, 8, 2, PieceColours(), 0x07050F,
                    3);
  const int cell = 3;
  int y = 28 + TextHeight(8) + 30;
  const struct {
    std::string_view key, action;
  } rows[] = {{"C", "CONTINUE"}, {"Q", "QUIT TO TITLE"}, {"X", "EXIT"}};
  for (const auto& r : rows) {
    KeyLine(image, 90, 150, y, r.key, r.action, cell);
    y += 34;
  }
  return image;
}

Image PaintGameOver() {
  // A card of its own, so the heading reads cleanly over the play panels.
  Image image(600, 124, KeyGreen);
  DrawPanel(image, {5, 5, 590, 114}, 0, {0x3A1420, 0xD07080, 0x14060A, 0x6A2634, 5});
  image.FillVerticalGradient(5, 5, 590, 114, 0x4A1A2A, 0x220A14);
  RoundCornersToKey(image, 10);
  const std::string_view text = "GAME OVER";
  const CellColours red{0xE0504E, 0xB83A3C, 0xFF9C96, 0x6A1418};
  ShadowedBlockText(image, CentredX(600, text, 10), 27, text, 10, 2, {red}, 0x12060A, 5,
                    Bevel::EachCell);
  return image;
}

Image PaintMenuItem(std::string_view text, std::size_t hot) {
  Image image(320, 56, KeyGreen);
  const int cell = 6;
  const int x = CentredX(320, text, cell), y = (56 - TextHeight(cell)) / 2;
  DrawOutlinedText(image, x, y, text, cell, kPale, kInk, 2);
  if (hot < text.size()) {
    DrawFlatText(image, x + static_cast<int>(hot) * 6 * cell, y, text.substr(hot, 1), cell, kGold);
  }
  return image;
}
