/*
 * Paints the play screen's fixed background and a single square block. PaintBackground takes its
 * positions from the layout it is given and draws from back to front into one Image, since later
 * calls cover earlier ones: sky, checker, framed panels, then captions and text on top. The
 * key-hint box is not part of the layout, so its place is worked out from the score box.
 */
#include "play_pictures.h"

#include <string>
#include <vector>

#include "cell_art.h"
#include "paint.h"
#include "pixel_font.h"

namespace {

constexpr Colour kSkyTop = 0x1E2844;
constexpr Colour kSkyBottom = 0x0B0F1E;
constexpr Colour kLabel = 0xB9C2E8;
constexpr Colour kKeyHint = 0xFFD866;

const PanelStyle kBoxStyle{0x1A2136, 0x7D8BC0, 0x0A0D18, 0x39446C, 6};
const PanelStyle kScoreStyle{0xDCD6EE, 0x7D8BC0, 0x0A0D18, 0x39446C, 6};

// Centres the caption over the box and clears the frame, whose `margin` must be the one passed to
// DrawPanel. With cell 3 the text is 21 pixels tall: a box at y = 170 with margin 6 puts it at y =
// 129 to 150.
void Label(Image& image, const Box& box, int margin, std::string_view text) {
  const int cell = 3;
  const int x = box.x + (box.width - TextWidth(text, cell)) / 2;
  const int y = box.y - margin - 8 - TextHeight(cell) - 6;
  DrawOutlinedText(image, x, y, text, cell, kLabel, 0x060810, 1);
}

void DrawWellFloor(Image& image, const Box& board) {
  image.FillVerticalGradient(board.x, board.y, board.width, board.height, 0x151A2C, 0x0E1220);
  // Faint cell lines, so the empty well shows its columns and rows.
  for (int c = 0; c < board.width; c += 20) {
    image.TintRect(board.x + c, board.y, 1, board.height, 0x3A4670, 0.35);
  }
  for (int r = 0; r < board.height; r += 20) {
    image.TintRect(board.x, board.y + r, board.width, 1, 0x3A4670, 0.35);
  }
}

void DrawKeyHints(Image& image, int x, int y) {
  struct Hint {
    std::string_view keys, action;
  };
  const Hint hints[] = {{"\1 \2", "MOVE"}, {"\4", "SOFT DROP"}, {"\3", "HARD DROP"},
                        {"A S", "ROTATE"}, {"SPACE", "STORE"},  {"P", "PAUSE"}};
  // At this cell size "SPACE" is 58 pixels wide, so it ends before the action column at x + 80.
  const int cell = 2;
  for (const Hint& h : hints) {
    DrawFlatText(image, x, y, h.keys, cell, kKeyHint);
    DrawFlatText(image, x + 80, y, h.action, cell, kLabel);
    y += 22;
  }
}

}  // namespace

Image PaintBackground(const SkinLayout& layout) {
  Image image(ScreenWidth, ScreenHeight);
  image.FillVerticalGradient(0, 0, ScreenWidth, ScreenHeight, kSkyTop, kSkyBottom);
  FaintChecker(image, {0, 0, ScreenWidth, ScreenHeight}, 40, 0x5060A0, 0.035);

  const Box& b = layout.board;
  DrawPanel(image, b, 0, {0x151A2C, 0x8E9BD0, 0x0A0D18, 0x39446C, 8});
  DrawWellFloor(image, b);

  const Box& n = layout.name;
  DrawPanel(image, n, 4, kBoxStyle);
  {
    const int cell = 4;
    const std::string_view name = "MORVELAN";
    std::vector<CellColours> colours;
    // Eight colours for the eight letters, so none repeats.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 9}) colours.push_back(KindColours(k));
    DrawBlockText(image, n.x + (n.width - TextWidth(name, cell)) / 2,
                  n.y + (n.height - TextHeight(cell)) / 2, name, cell, 1, colours);
  }

  DrawPanel(image, layout.store, 6, kBoxStyle);
  Label(image, layout.store, 6, "STORE");

  for (const Box& p : layout.previews) DrawPanel(image, p, 6, kBoxStyle);
  Label(image, layout.previews[0], 6, "NEXT");

  // The score digits are dark; the panel behind them is light.
  DrawPanel(image, layout.score, 8, kScoreStyle);
  Label(image, layout.score, 8, "SCORE");

  // The height is six hints of 22 pixels plus padding; it must follow the list and row step in
  // DrawKeyHints. By default the box runs from y = 430 to 570.
  const Box hints{layout.score.x - 8, layout.score.y + layout.score.height + 50,
                  layout.score.width + 16, 6 * 22 + 8};
  DrawPanel(image, hints, 6, kBoxStyle);
  DrawKeyHints(image, hints.x + 12, hints.y + 8);
  return image;
}

Image PaintBlock(int kind) {
  Image image(20, 20);
  DrawCell(image, 0, 0, 20, 2, KindColours(kind));
  return image;
}
