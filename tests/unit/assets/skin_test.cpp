#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "asset_files.h"
#include "framework/icon_picture.h"

namespace {

constexpr std::uint32_t kKey = 0x00FF00;

struct Rect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class SkinTest : public testing::Test {
 protected:
  void SetUp() override {
    const Bytes text = ReadBytes(FreshAssets() / "layout.ini");
    ini = ParseIni(std::string(text.begin(), text.end()));
  }

  Bitmap Image(const std::string& key) {
    const auto& images = ini["images"];
    const auto it = images.find(key);
    if (it == images.end() || it->second.empty()) {
      ADD_FAILURE() << "no image named " << key;
      return {};
    }
    std::string why;
    const auto bmp = ReadSkinBitmap(SkinPath(FreshAssets(), it->second), why);
    if (!bmp) {
      ADD_FAILURE() << key << ": " << why;
      return {};
    }
    return *bmp;
  }

  // As the game reads it: x, y, width, height; -1 or missing is an error.
  Rect Box(const std::string& section) {
    int v[4] = {-1, -1, -1, -1};
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
      const auto& s = ini[section];
      const auto it = s.find(keys[i]);
      if (it != s.end()) v[i] = std::stoi(it->second);
      EXPECT_NE(v[i], -1) << section << "." << keys[i];
    }
    return {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  }

  Ini ini;
};

int CountKeyPixels(const Bitmap& b) {
  int n = 0;
  for (std::uint32_t p : b.pixels) n += p == kKey;
  return n;
}

TEST_F(SkinTest, EveryImageIsASkinBitmapThatFitsWhereTheGameDrawsIt) {
  struct Case {
    const char* key;
    int minW, minH, maxW, maxH;  // inclusive limits
    bool keyed;
  };
  const Case cases[] = {
      // The title sits above the menu line at y = 300, the game-over heading
      // above y = 200; the play screens fill the screen.
      {"title", 1, 1, 800, 300, false},
      {"pause", 1, 1, 800, 600, true},
      {"optionscreen", 800, 600, 800, 600, false},
      {"gameover", 1, 1, 800, 200, true},
      {"background", 800, 600, 800, 600, false},
      {"start", 1, 1, 800, 100, true},
      {"options", 1, 1, 800, 100, true},
      {"exit", 1, 1, 800, 100, true},
      {"line", 20, 20, 800, 600, false},
      {"left", 20, 20, 800, 600, false},
      {"right", 20, 20, 800, 600, false},
      {"t", 20, 20, 800, 600, false},
      {"block", 20, 20, 800, 600, false},
      {"z", 20, 20, 800, 600, false},
      {"s", 20, 20, 800, 600, false},
      {"settings", 800, 600, 800, 600, false},
      {"bestscores", 800, 600, 800, 600, true},
  };
  EXPECT_EQ(ini["images"].size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Bitmap b = Image(c.key);
    if (b.pixels.empty()) continue;
    EXPECT_GE(b.width, c.minW);
    EXPECT_GE(b.height, c.minH);
    EXPECT_LE(b.width, c.maxW);
    EXPECT_LE(b.height, c.maxH);
    if (c.keyed) {
      // The key shows what lies behind; the picture still has content.
      const int keyPixels = CountKeyPixels(b);
      EXPECT_EQ(b.At(0, 0), kKey);
      EXPECT_GT(keyPixels, 0);
      EXPECT_GT(b.width * b.height - keyPixels, b.width * b.height / 20);
    }
  }
  // The three items share one height, or the menu's gaps would be uneven.
  const Bitmap start = Image("start"), options = Image("options"), exit = Image("exit");
  EXPECT_EQ(start.height, options.height);
  EXPECT_EQ(start.height, exit.height);
}

TEST_F(SkinTest, BlockImagesHaveSevenDistinctColours) {
  std::set<std::uint32_t> fills;
  for (const char* key : {"line", "left", "right", "t", "block", "z", "s"}) {
    const Bitmap b = Image(key);
    if (b.pixels.empty()) continue;
    fills.insert(b.At(10, 10));
    // A bevel: the edges differ from the middle of the cell.
    EXPECT_NE(b.At(0, 10), b.At(10, 10)) << key;
    EXPECT_NE(b.At(10, 0), b.At(10, 10)) << key;
    EXPECT_NE(b.At(10, 19), b.At(10, 10)) << key;
  }
  EXPECT_EQ(fills.size(), 7u);
}

TEST_F(SkinTest, BoxesFitTheScreenTheWellAndThePieces) {
  const Rect board = Box("board");
  const Rect name = Box("name");
  const Rect previews[3] = {Box("preview1"), Box("preview2"), Box("preview3")};
  const Rect score = Box("score");
  const Rect store = Box("store");

  EXPECT_EQ(board.Width(), 200);
  EXPECT_EQ(board.Height(), 400);
  // A new piece appears three rows above the well; it must be on screen.
  EXPECT_GE(board.top, 60);
  for (const Rect& r : previews) {
    EXPECT_GE(r.Width(), 80);
    EXPECT_GE(r.Height(), 80);
  }
  EXPECT_GE(store.Width(), 80);
  EXPECT_GE(store.Height(), 80);
  // Digits of the 32-pixel score font, up to a ten-digit score with a sign.
  EXPECT_GE(score.Height(), 32);
  EXPECT_GE(score.Width(), 160);

  const std::vector<Rect> all{board, name, previews[0], previews[1], previews[2], score, store};
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(all[i].left, 0);
    EXPECT_GE(all[i].top, 0);
    EXPECT_LE(all[i].right, 800);
    EXPECT_LE(all[i].bottom, 600);
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(Overlap(all[i], all[j])) << j;
  }
  // Pieces glide into the entry box and then drop in above the well: no box
  // may sit on that path.
  const int entryLeft = board.left + board.Width() / 2 - 60;
  const Rect entryPath{entryLeft, 0, board.left + 140, board.top};
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_FALSE(Overlap(all[i], entryPath)) << i;
}

// The picture's pixels that are not the key, placed at (x, y).
Rect VisibleAt(const Bitmap& b, int x, int y) {
  Rect r{b.width, b.height, 0, 0};
  for (int py = 0; py < b.height; ++py) {
    for (int px = 0; px < b.width; ++px) {
      if (b.At(px, py) == kKey) continue;
      r = {std::min(r.left, px), std::min(r.top, py), std::max(r.right, px + 1),
           std::max(r.bottom, py + 1)};
    }
  }
  return {x + r.left, y + r.top, x + r.right, y + r.bottom};
}

Rect Grown(const Rect& r, int by, int labelAbove = 0) {
  return {r.left - by, r.top - by - labelAbove, r.right + by, r.bottom + by};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Where the game puts them: the pause box centred on the screen, the
// game-over heading centred above y = 200 and the menu below that line.
TEST_F(SkinTest, PauseAndGameOverPicturesHideNoBoxLabelOrWall) {
  const Bitmap pause = Image("pause"), gameOver = Image("gameover");
  const Bitmap items[] = {Image("start"), Image("options"), Image("exit")};
  if (pause.pixels.empty() || gameOver.pixels.empty() || items[2].pixels.empty()) return;

  const Rect board = Box("board");
  // The boxes with their frames, and a band above the three that carry a
  // label ("STORE", "NEXT", "SCORE").
  const std::vector<std::pair<const char*, Rect>> needed{
      {"name", Grown(Box("name"), 14)},
      {"store", Grown(Box("store"), 14, 40)},
      {"preview1", Grown(Box("preview1"), 14, 40)},
      {"preview2", Grown(Box("preview2"), 14)},
      {"preview3", Grown(Box("preview3"), 14)},
      {"score", Grown(Box("score"), 16, 40)},
  };
  const std::uint32_t gap = (600u - 200u - 3u * static_cast<std::uint32_t>(items[0].height)) / 6u;
  std::vector<std::pair<std::string, Rect>> drawn{
      {"pause", VisibleAt(pause, (800 - pause.width) / 2, (600 - pause.height) / 2)},
      {"gameover", VisibleAt(gameOver, (800 - gameOver.width) / 2, 200 - gameOver.height)},
  };
  int y = 200 + static_cast<int>(gap);
  const char* names[] = {"start", "options", "exit"};
  for (int i = 0; i < 3; ++i) {
    drawn.emplace_back(names[i], VisibleAt(items[i], (800 - items[i].width) / 2, y));
    y += items[i].height + static_cast<int>(gap);
  }

  for (const auto& [key, at] : drawn) {
    SCOPED_TRACE(key);
    for (const auto& [box, area] : needed) EXPECT_FALSE(Overlap(at, area)) << box;
  }
  // The menu lies over the empty well: inside its walls, above its floor.
  for (std::size_t i = 2; i < drawn.size(); ++i) {
    EXPECT_TRUE(Inside(drawn[i].second, board)) << drawn[i].first;
  }
}

double Luminance(std::uint32_t c) {
  return 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
}

TEST_F(SkinTest, BackgroundLetsTheScoreAndTheGhostShow) {
  const Bitmap bg = Image("background");
  if (bg.pixels.empty()) return;
  const Rect score = Box("score");
  const Rect board = Box("board");
  // The score is drawn in dark purple (0x31046A): its box must be light.
  double sum = 0;
  for (int y = score.top; y < score.bottom; ++y) {
    for (int x = score.left; x < score.right; ++x) sum += Luminance(bg.At(x, y));
  }
  EXPECT_GT(sum / (score.Width() * score.Height()), 3.0 * Luminance(0x31046A));
  // Inside the well, empty cells show the background: it stays dark behind
  // the bright blocks and their half-transparent ghost.
  sum = 0;
  for (int y = board.top; y < board.bottom; ++y) {
    for (int x = board.left; x < board.right; ++x) sum += Luminance(bg.At(x, y));
  }
  EXPECT_LT(sum / (board.Width() * board.Height()), 60.0);
}

TEST(DesktopIcons, AreTheWindowIconsPictureAtEachThemeSize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    std::string why;
    const auto png =
        ReadIconPng(FreshAssets() / "icons" / ("morvelan-" + std::to_string(size) + ".png"), why);
    ASSERT_TRUE(png) << why;
    ASSERT_EQ(png->width, size);
    ASSERT_EQ(png->height, size);
    const std::vector<std::uint32_t> expected = icon_picture::DrawIcon(size);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(png->pixels[i], expected[i] & 0xFFFFFFu) << "pixel " << i;
    }
  }
  // The window's own 32 x 32 icon is drawn by the same code; it lights one
  // pixel of each cell's edge, the large ones a 32nd of the picture.
  const std::vector<std::uint32_t> big = icon_picture::DrawIcon(256);
  const std::size_t row = 44 * 256;  // through the piece's top left cell, x 32 to 63
  EXPECT_EQ(big[row + 39], big[row + 32]);
  EXPECT_NE(big[row + 40], big[row + 32]);
  EXPECT_EQ(icon_picture::DrawIcon(32)[11 * 32 + 5], icon_picture::DrawIcon(32)[11 * 32 + 6]);
  EXPECT_NE(icon_picture::DrawIcon(32)[11 * 32 + 4], icon_picture::DrawIcon(32)[11 * 32 + 5]);
}

// Drawn for their grid, not scaled down: the piece is four whole square
// cells of 4, 5 or 6 pixels, each with a lit top row the cell's width.
TEST(DesktopIcons, TheSmallOnesAreFourWholeCellsOfThePiece) {
  const std::uint32_t background = 0x101828, lit = 0xFFD060;
  for (const auto& [size, cell] : {std::pair{16, 4}, std::pair{22, 5}, std::pair{24, 6}}) {
    SCOPED_TRACE(size);
    std::string why;
    const auto png =
        ReadIconPng(FreshAssets() / "icons" / ("morvelan-" + std::to_string(size) + ".png"), why);
    ASSERT_TRUE(png) << why;
    int piece = 0, litRuns = 0;
    for (int y = 0; y < size; ++y) {
      int run = 0;
      for (int x = 0; x <= size; ++x) {
        const std::uint32_t pixel = x < size ? png->pixels[y * size + x] : background;
        const std::uint8_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        piece += x < size && red > green && green > blue;  // the piece's yellows and browns
        if (pixel == lit) {
          ++run;
        } else {
          // A cell's top row, or a column of lit left edges one wide.
          if (run > 1) {
            EXPECT_EQ(run % cell, 0) << "row " << y << " ends a lit run at " << x;
            litRuns += run / cell;
          }
          run = 0;
        }
      }
    }
    EXPECT_EQ(piece, 4 * cell * cell);
    EXPECT_EQ(litRuns, 4) << "one lit top row a cell";
  }
}

TEST(DesktopIcons, TheScalableOneDrawsThePatternOnAnEightUnitGrid) {
  const Bytes svg = ReadBytes(FreshAssets() / "icons" / "morvelan.svg");
  const std::string text(svg.begin(), svg.end());
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("viewBox=\"0 0 8 8\""), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);
  for (char cell : {'.', 'r', 'b'}) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X",
                  icon_picture::CellColour(cell, false) & 0xFFFFFFu);
    EXPECT_NE(text.find(colour), std::string::npos) << cell;
  }
}

}  // namespace

// The game writes the settings' rows in its dark score colour on the panel
// of 40..760 x 92..584 and shades the chosen row from the panel's colour.
TEST_F(SkinTest, SettingsPictureHasOnePaleColourWhereTheRowsGo) {
  const Bitmap settings = Image("settings");
  if (settings.pixels.empty()) return;
  const std::uint32_t panel = settings.At(400, 338);
  EXPECT_GT(Luminance(panel), 200.0);
  int other = 0;
  for (int y = 92; y < 584; ++y) {
    for (int x = 40; x < 760; ++x) other += settings.At(x, y) != panel;
  }
  EXPECT_EQ(other, 0);
}
