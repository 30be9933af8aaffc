// What a play frame shows, layer over layer, read back from the frame the
// display presented: the background, the side panel and the well (both on
// the work image), the animations in list order, the ghost and the falling
// piece; the pause overlay over background and score; and the ghost on the
// floor the rules give. Every image has a colour of its own, so a layer
// drawn in the wrong order, in the wrong place or not at all shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow_test_support.h"
#include "game/piece_shapes.h"
#include "view/animation.h"

namespace {

using flow_test::Solid;

constexpr std::uint32_t kBackground = 0x304050;
constexpr std::uint32_t kAnimA = 0x11EE22;
constexpr std::uint32_t kAnimB = 0xEE1122;
constexpr std::uint32_t kAnimC = 0x2233EE;
constexpr std::uint32_t kPause = 0x7A5A3A;

// Block images are two-tone, top and bottom halves, so that a block drawn
// ten pixels off its place shows too.
std::uint32_t BlockTop(PieceKind kind) {
  return 0x180000u * static_cast<std::uint32_t>(KindIndex(kind)) + 0x0A0B;
}
std::uint32_t BlockBottom(PieceKind kind) {
  return BlockTop(kind) + 0x004000;
}

// What constant alpha 127 gives, channel by channel, for `over` on `under`.
std::uint32_t HalfOver(std::uint32_t over, std::uint32_t under) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t s = over >> shift & 0xFF, d = under >> shift & 0xFF;
    out |= ((s * 127 + d * 128 + 127) / 255) << shift;
  }
  return out;
}

// Paints its rectangle in one colour at every update; never finishes.
class Paint : public Animation {
 public:
  Paint(Rect rect, std::uint32_t colour) : rect_(rect), colour_(colour) {}
  HRESULT Update(DDSurface* target, double) override {
    FillSurface(target, &rect_, colour_);
    return S_OK;
  }

 private:
  Rect rect_;
  std::uint32_t colour_;
};

struct Probe {
  const char* what;
  int x, y;
  std::uint32_t colour;
};

class CompositionTest : public flow_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    view.backgroundImage = Solid(view, 800, 600, kBackground);
    for (int k = 1; k < PieceKindCount; ++k) {
      const auto kind = static_cast<PieceKind>(k);
      view.blockImages[k] = Solid(view, 20, 20, BlockTop(kind));
      const Rect bottom{0, 10, 20, 20};
      FillSurface(view.blockImages[k].get(), &bottom, BlockBottom(kind));
    }
    ASSERT_EQ(view.StartNewGame(), S_OK);
    game.storeKind = PieceKind::T;
    game.previewKinds = {PieceKind::Line, PieceKind::S, PieceKind::Z};
  }

  void Falling(PieceKind kind, std::int32_t rotation, std::int32_t column, double y) {
    game.currentKind = kind;
    game.rotation = rotation;
    game.column = column;
    game.y = y;
    game.falling = true;
    game.startTick = platform::TickCount();
  }

  void ExpectShown(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      EXPECT_EQ(Shown(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y << ": shown "
                                           << std::hex << Shown(p.x, p.y) << " wanted " << p.colour;
    }
  }

  // Screen centre of well cell (row, column).
  int CellX(int column) const { return view.boardRect.left + 20 * column + 10; }
  int CellY(int row) const { return view.boardRect.top + 20 * row + 10; }
};

// Board at (300, 60), store box (100, 170) 100 x 100, first preview box
// (570, 100) 120 x 120 (the built skin). A block piece at column 3, row
// 16.5 covers well columns 4 and 5, screen rows 410..450; its ghost on the
// floor (row 17) covers 420..460, under the piece from 420 to 450.
TEST_F(CompositionTest, APlayFrameIsComposedFromTheBackgroundUp) {
  game.well.At(19, 0) = {CellKindOf(PieceKind::Line), 77};
  game.well.rowChanged[19] = 1;
  Falling(PieceKind::Block, 0, 3, 16.5);
  view.animations.push_back(std::make_unique<Paint>(Rect{120, 220, 160, 240}, kAnimA));
  view.animations.push_back(std::make_unique<Paint>(Rect{150, 225, 170, 245}, kAnimB));
  view.animations.push_back(std::make_unique<Paint>(Rect{370, 400, 400, 470}, kAnimC));
  const int before = FramesShown();
  ASSERT_EQ(view.UpdateFrame(), S_OK);
  ASSERT_EQ(FramesShown(), before + 1);

  // Piece blocks start at 410 and 430, ghost blocks at 420 and 440.
  const std::uint32_t top = BlockTop(PieceKind::Block);
  const std::uint32_t bottom = BlockBottom(PieceKind::Block);
  ExpectShown({
      {"background", 5, 5, kBackground},
      {"store box over the background", 160, 205, BlockTop(PieceKind::T)},
      {"preview box over the background", 600, 165, BlockTop(PieceKind::Line)},
      {"well cell over the background", CellX(0), CellY(19), 0xA379C0},
      {"empty well cell shows the background", CellX(9), CellY(19), kBackground},
      {"animation over the store box", 140, 230, kAnimA},
      {"animation alone", 125, 230, kAnimA},
      {"later animation over the earlier one", 155, 230, kAnimB},
      {"animation over the well's patch", 385, 465, kAnimC},
      {"ghost over the background", 410, 455, HalfOver(bottom, kBackground)},
      {"ghost over an animation", 390, 455, HalfOver(bottom, kAnimC)},
      {"piece over the ghost", 410, 435, top},
      {"piece over the ghost and an animation", 390, 435, top},
      {"piece over an animation", 390, 415, top},
      {"piece's lower half", 410, 425, bottom},
  });
}

// A line clear and a store glide are nowhere but in the animation list
// (their rows and boxes are already cleared on the work image): they must
// be in the frame that is presented.
TEST_F(CompositionTest, LineClearsAndGlidesAreSeenInThePresentedFrame) {
  for (std::int32_t c = 0; c < WellColumns; ++c)
    game.well.At(19, c) = {CellKindOf(PieceKind::Z), 900u + c};
  game.well.completedRows.insert(19);
  game.currentKind = PieceKind::None;
  view.RenderWellRows(true);
  ASSERT_EQ(view.LandPiece(), S_OK);
  ASSERT_EQ(view.UpdateFrame(), S_OK);  // the explosion's first update: the row where it lay
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    EXPECT_EQ(Shown(CellX(c), CellY(19)), 0xF397ED) << "exploding cell " << c;  // z fill
  }

  // Then the store glide takes a falling piece away.
  view.animations.clear();
  Falling(PieceKind::Block, 0, 3, 5.0);
  game.storeAllowed = true;
  ASSERT_EQ(view.RequestStore(), S_OK);
  ASSERT_EQ(view.UpdateFrame(), S_OK);  // first update: at the piece's place
  EXPECT_EQ(Shown(CellX(4), CellY(6) - 5), BlockTop(PieceKind::Block)) << "the stored piece";
  EXPECT_EQ(Shown(CellX(5), CellY(7) + 5), BlockBottom(PieceKind::Block)) << "the stored piece";
}

// The pause overlay lies over the score: a score under the pause image is
// hidden, one beside it shows.
TEST_F(CompositionTest, ThePauseImageLiesOverTheScore) {
  game.score = 8888;
  game.paused = true;
  const struct {
    const char* what;
    int width, height;
    bool scoreSeen;
  } cases[] = {{"covering the score", 300, 200, false}, {"beside it", 10, 10, true}};
  for (const auto& c : cases) {
    view.pauseImage = Solid(view, c.width, c.height, kPause);
    view.scoreRect = {300, 280, 500, 320};  // inside a centred 300 x 200 image
    view.InvalidateView();
    ASSERT_EQ(view.UpdateFrame(), S_OK) << c.what;
    int text = 0;
    for (int y = 280; y < 320; ++y) {
      for (int x = 300; x < 500; ++x) {
        const std::uint32_t p = Shown(x, y);
        text += p != kPause && p != kBackground;
      }
    }
    EXPECT_EQ(text > 0, c.scoreSeen) << c.what << ": " << text << " pixels of text";
    EXPECT_EQ(Shown(5, 5), kBackground) << c.what;
  }
}

// The ghost lies where the piece would come to rest from where it is now
// (over an overhang when it is above it, under it when below), blended at
// alpha 127 over what is beneath; nowhere else in the piece's columns.
TEST_F(CompositionTest, TheGhostLiesOnTheFloorTheRulesGive) {
  struct Cell {
    std::int32_t row, column;
  };
  const struct {
    const char* what;
    PieceKind kind;
    std::int32_t rotation, column;
    double y;
    std::vector<Cell> settled;
    std::int32_t floor;  // the landing row of the piece's box
  } cases[] = {
      {"block on the bottom", PieceKind::Block, 0, 3, 0.0, {}, 17},
      {"block on a cell", PieceKind::Block, 0, 3, 2.5, {{12, 5}}, 9},
      {"t on a cell under its middle", PieceKind::T, 0, 0, 1.0, {{19, 2}}, 16},
      {"upright line above an overhang", PieceKind::Line, 1, 4, 1.0, {{8, 5}, {8, 6}}, 4},
      {"upright line below an overhang", PieceKind::Line, 1, 4, 9.0, {{8, 5}, {8, 6}}, 16},
      {"s turned, on a ledge", PieceKind::S, 1, 6, 0.0, {{15, 8}, {15, 9}}, 11},
  };
  for (const auto& c : cases) {
    for (std::int32_t r = 0; r < WellRows; ++r) {
      for (std::int32_t col = 0; col < WellColumns; ++col) game.well.At(r, col) = {};
    }
    std::uint32_t id = 600;
    for (const Cell& s : c.settled) game.well.At(s.row, s.column) = {1, id++};
    view.RenderWellRows(true);
    Falling(c.kind, c.rotation, c.column, c.y);
    ASSERT_EQ(game.LandingRow(), c.floor) << c.what;
    ASSERT_EQ(view.UpdateFrame(), S_OK) << c.what;

    const PieceShape& shape = PieceShapes[KindIndex(c.kind)][c.rotation];
    const std::uint32_t ghost = HalfOver(BlockBottom(c.kind), kBackground);  // cell centres
    for (int i = 0; i < 4; ++i) {
      const std::int32_t column = c.column + i;
      for (std::int32_t row = 0; row < WellRows; ++row) {
        const int box = row - c.floor;
        const bool inGhost = box >= 0 && box < 4 && shape.cells[box * 4 + i] != 0;
        const int pieceBox = row - static_cast<int>(c.y);
        const bool underPiece = pieceBox >= 0 && pieceBox < 4 && shape.cells[pieceBox * 4 + i];
        if (underPiece ||
            (column >= 0 && column < WellColumns && game.well.At(row, column).kind != EmptyCell)) {
          continue;
        }
        EXPECT_EQ(Shown(CellX(column), CellY(row)) == ghost, inGhost)
            << c.what << ": row " << row << " column " << column;
      }
    }
  }
}

}  // namespace
