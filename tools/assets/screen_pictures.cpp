#include "screen_pictures.h"

#include <string>
#include <string_view>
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

// "H: BEST SCORES" with the key in gold, as the menu items show theirs.
void KeyHint(Image& image, int x, int y, std::string_view key, std::string_view text, int cell,
             int ring) {
  const std::string line = std::string(key) + ": " + std::string(text);
  DrawOutlinedText(image, x, y, line, cell, kPale, kInk, ring);
  DrawFlatText(image, x, y, key, cell, kGold);
}

constexpr std::string_view kScoresKey = "H";
constexpr std::string_view kScoresText = "BEST SCORES";
constexpr std::string_view kSettingsKey = "T";
constexpr std::string_view kSettingsText = "SETTINGS";
// Between the two hints on the title.
constexpr int kHintGapCells = 4;

int KeyHintWidth(std::string_view key, std::string_view text, int cell) {
  return TextWidth(std::string(key) + ": " + std::string(text), cell);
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
  // The best scores' and the settings' keys, just above the menu that
  // starts at y = 300.
  const int hintCell = 3;
  const int scoresWidth = KeyHintWidth(kScoresKey, kScoresText, hintCell);
  const int hintGap = kHintGapCells * 6 * hintCell;
  const int hintWidth = scoresWidth + hintGap + KeyHintWidth(kSettingsKey, kSettingsText, hintCell);
  const Box hint{(ScreenWidth - hintWidth) / 2, 254, hintWidth, TextHeight(hintCell)};
  const Box hintHalo{hint.x - 20, hint.y - 10, hint.width + 40, hint.height + 20};
  ScatterPieces(image, {24, 8, ScreenWidth - 48, 272}, {letters, hintHalo}, 12, 14, 0.72, 0x0A0820,
                rng);
  ShadowedBlockText(image, x, y, name, cell, 3, PieceColours(), 0x07050F, 6, Bevel::EachCell);

  const std::string_view tagline = "FALLING BLOCKS. PERFECT SQUARES.";
  DrawOutlinedText(image, CentredX(ScreenWidth, tagline, 3), y + TextHeight(cell) + 34, tagline, 3,
                   0xB8B0E0, 0x07050F, 1);
  KeyHint(image, hint.x, hint.y, kScoresKey, kScoresText, hintCell, 1);
  KeyHint(image, hint.x + scoresWidth + hintGap, hint.y, kSettingsKey, kSettingsText, hintCell, 1);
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

  // Two lists share the right panel: rows a little closer than the left's.
  const int rightStep = 31;
  y = right.y + 16;
  DrawOutlinedText(image, right.x + 16, y, "PAUSED", cell, 0x9FD8FF, kInk, 1);
  const Row paused[] = {{"C", "CONTINUE"}, {"Q", "QUIT TO TITLE"}, {"X", "EXIT"}};
  y += rightStep + 8;
  for (const Row& r : paused) {
    KeyLine(image, right.x + 20, right.x + 70, y, r.key, r.action, cell);
    y += rightStep;
  }
  y += 10;
  DrawOutlinedText(image, right.x + 16, y, "TITLE, GAME OVER", cell, 0x9FD8FF, kInk, 1);
  const Row menus[] = {
      {"S", "START A GAME"}, {"O", "OPTIONS"}, {kScoresKey, kScoresText}, {"X", "EXIT"}};
  y += rightStep + 8;
  for (const Row& r : menus) {
    KeyLine(image, right.x + 20, right.x + 70, y, r.key, r.action, cell);
    y += rightStep;
  }

  // Keys for any screen, on one line under the panels.
  const Row anywhere[] = {
      {"ALT+F11", "FULL SCREEN"}, {"M", "MUSIC"}, {"N", "EFFECTS"}, {"- =", "VOLUME"}};
  const int lineCell = 2, gap = 3 * 6 * lineCell;
  int lineWidth = -gap;
  for (const Row& r : anywhere) {
    lineWidth += TextWidth(std::string(r.key) + " " + std::string(r.action), lineCell) + gap;
  }
  int x = (ScreenWidth - lineWidth) / 2;
  for (const Row& r : anywhere) {
    const int actionX = x + TextWidth(std::string(r.key) + " ", lineCell) + lineCell;
    KeyLine(image, x, actionX, 508, r.key, r.action, lineCell);
    x = actionX + TextWidth(r.action, lineCell) + lineCell + gap;
  }
  const std::string_view back = "PRESS ANY KEY TO RETURN";
  DrawOutlinedText(image, CentredX(ScreenWidth, back, 3), 548, back, 3, kGold, kInk, 1);
  return image;
}

// Narrower than the gap between the side panels of the default layout
// (x 270 to 530 around the centred well), so no box or label is hidden
// and the score stays readable while paused.
Image PaintPause() {
  const int w = 240, h = 196;
  Image image(w, h, KeyGreen);
  DrawPanel(image, {6, 6, w - 12, h - 12}, 0, {0x232852, 0x8088C8, 0x0C0E20, 0x3A4070, 5});
  image.FillVerticalGradient(6, 6, w - 12, h - 12, 0x2A2F5E, 0x171A38);
  RoundCornersToKey(image, 10);

  const std::string_view heading = "PAUSED";
  const int headingCell = 5;
  ShadowedBlockText(image, CentredX(w, heading, headingCell), 24, heading, headingCell, 2,
                    PieceColours(), 0x07050F, 3);
  const int cell = 2;
  // Four rows in the box the three had: the checks and the skins that
  // know its size keep it.
  int y = 24 + TextHeight(headingCell) + 22;
  const struct {
    std::string_view key, action;
  } rows[] = {
      {"C", "CONTINUE"}, {"Q", "QUIT TO TITLE"}, {kSettingsKey, kSettingsText}, {"X", "EXIT"}};
  for (const auto& r : rows) {
    KeyLine(image, 30, 54, y, r.key, r.action, cell);
    y += 24;
  }
  return image;
}

// Its bottom sits at y = 200, above the menu. As wide as the pause box, so
// it spans the top of the well between the logo and the "NEXT" box.
Image PaintGameOver() {
  const int w = 232, h = 164;
  Image image(w, h, KeyGreen);
  DrawPanel(image, {5, 5, w - 10, h - 10}, 0, {0x3A1420, 0xD07080, 0x14060A, 0x6A2634, 5});
  image.FillVerticalGradient(5, 5, w - 10, h - 10, 0x4A1A2A, 0x220A14);
  RoundCornersToKey(image, 10);
  const CellColours red{0xE0504E, 0xB83A3C, 0xFF9C96, 0x6A1418};
  const int cell = 6;
  int y = 14;
  for (std::string_view word : {"GAME", "OVER"}) {
    ShadowedBlockText(image, CentredX(w, word, cell), y, word, cell, 2, {red}, 0x12060A, 3,
                      Bevel::EachCell);
    y += TextHeight(cell) + 8;
  }
  const int hintCell = 2;
  KeyHint(image, (w - KeyHintWidth(kScoresKey, kScoresText, hintCell)) / 2, y + 4, kScoresKey,
          kScoresText, hintCell, 1);
  KeyHint(image, (w - KeyHintWidth(kSettingsKey, kSettingsText, hintCell)) / 2,
          y + 4 + TextHeight(hintCell) + 6, kSettingsKey, kSettingsText, hintCell, 1);
  return image;
}

Image PaintSettingsScreen() {
  Image image(ScreenWidth, ScreenHeight);
  image.FillVerticalGradient(0, 0, ScreenWidth, ScreenHeight, kNight, 0x05040E);
  FaintChecker(image, {0, 0, ScreenWidth, ScreenHeight}, 40, 0x6A60B0, 0.03);
  const std::string_view heading = "SETTINGS";
  ShadowedBlockText(image, CentredX(ScreenWidth, heading, 8), 22, heading, 8, 2, PieceColours(),
                    0x07050F, 4);
  DrawPanel(image, SettingsPanel(), 0, {kSettingsPanelFill, 0x8A80D0, 0x0A0820, 0x3C3478, 5});
  return image;
}

Image PaintBestScores() {
  Image image(ScreenWidth, ScreenHeight, KeyGreen);
  // The frame ends 12 pixels inside the screen's top and bottom and 24
  // inside its sides: no box of the default layout is cut by its edge.
  const Box inner{31, 19, ScreenWidth - 62, ScreenHeight - 38};
  DrawPanel(image, inner, 0, {0x221C50, 0x8A80D0, 0x0A0820, 0x3C3478, 6});
  image.FillVerticalGradient(inner.x, inner.y, inner.width, inner.height, 0x2A2F5E, 0x171A38);
  const std::string_view heading = "BEST SCORES";
  const int cell = 6;
  ShadowedBlockText(image, CentredX(ScreenWidth, heading, cell), 30, heading, cell, 2,
                    PieceColours(), 0x07050F, 3);
  // The score font is dark: the paper is the score box's.
  DrawPanel(image, {40, 96, 720, 478}, 0, {0xDCD6EE, 0x7D8BC0, 0x0A0D18, 0x39446C, 4});
  return image;
}

// Narrow enough to stay inside the well's walls when the game-over screen
// draws the menu over the empty well, and low enough for the last item to
// end above the well's floor.
Image PaintMenuItem(std::string_view text, std::size_t hot) {
  const int w = 184, h = 40, cell = 4;
  Image image(w, h, KeyGreen);
  const int x = CentredX(w, text, cell), y = (h - TextHeight(cell)) / 2;
  DrawOutlinedText(image, x, y, text, cell, kPale, kInk, 2);
  if (hot < text.size()) {
    DrawFlatText(image, x + static_cast<int>(hot) * 6 * cell, y, text.substr(hot, 1), cell, kGold);
  }
  return image;
}
