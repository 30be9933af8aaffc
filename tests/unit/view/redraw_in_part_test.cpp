// The board composed again only where it changed, and a box emptied only
// under the piece it showed, must leave the pixels the whole would: after
// each of these turns a whole compose changes nothing, and an emptied box
// is the background through and through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "flow_test_support.h"

namespace {

using test_support::PixelAt;

class RedrawInPartTest : public flow_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(view.ComposesBoardInPart());
    ASSERT_TRUE(view.PatchesBoxesInPart());
    scoreBox = view.scoreRect;
    Fresh();
  }

  // A new game, its first frame drawn.
  void Fresh() {
    view.scoreRect = scoreBox;
    ASSERT_EQ(view.StartNewGame(), S_OK);
    game.previewKinds = {PieceKind::T, PieceKind::S, PieceKind::Line};
    ASSERT_EQ(view.UpdateFrame(), S_OK);
  }

  void Cell(std::int32_t row, std::int32_t column, CellKind kind, std::uint32_t id) {
    game.well.At(row, column) = {kind, id};
    game.well.rowChanged[row] = 1;
  }

  // Where a compose writes: the board and the well image at its corner.
  std::vector<std::uint32_t> Board() {
    std::vector<std::uint32_t> pixels;
    for (int y = view.boardRect.top; y < view.boardRect.top + 400; ++y) {
      for (int x = view.boardRect.left; x < view.boardRect.left + 200; ++x) {
        pixels.push_back(PixelAt(*view.workSurface, x, y));
      }
    }
    return pixels;
  }

  // The next compose, as a landing's redrawn row brings it about.
  void ExpectBoardAsWhole(const char* what) {
    game.well.rowChanged[0] = 1;
    view.RenderWellRows(false);
    view.ComposeBoard(view.workSurface.get());
    const std::vector<std::uint32_t> inPart = Board();
    view.wholeRedrawsOnly = true;
    view.MarkBoardDirty();
    view.ComposeBoard(view.workSurface.get());
    view.wholeRedrawsOnly = false;
    const std::vector<std::uint32_t> whole = Board();
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (inPart[i] == whole[i]) continue;
      ADD_FAILURE() << what << ": differs at " << view.boardRect.left + static_cast<int>(i % 200)
                    << "," << view.boardRect.top + static_cast<int>(i / 200);
      return;
    }
  }

  void ExpectBare(const Rect& box, const char* what) {
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (PixelAt(*view.workSurface, x, y) == PixelAt(*view.backgroundImage, x, y)) continue;
        ADD_FAILURE() << what << ": not the background at " << x << "," << y;
        return;
      }
    }
  }
  void ExpectPreviewsBareAfterTheGlide(const char* what) {
    game.currentKind = PieceKind::Z;
    ASSERT_EQ(view.StartQueueGlide(0.0f), S_OK);
    for (const Rect& box : view.previewRects) ExpectBare(box, what);
  }

  Rect scoreBox;
};

TEST_F(RedrawInPartTest, AfterEachTurnAWholeComposeChangesNothing) {
  const struct {
    const char* what;
    std::function<void()> turn;
  } cases[] = {
      {"cells emptied",
       [&] {
         for (int c = 2; c < 6; ++c) Cell(19, c, 4, 7);
         view.RenderWellRows(false);
         view.ComposeBoard(view.workSurface.get());
         for (int c = 3; c < 5; ++c) Cell(19, c, EmptyCell, 0);
         view.RenderWellRows(false);
       }},
      {"a row drawn, then a band below it",
       [&] {
         Cell(5, 1, 2, 8);
         view.RenderWellRows(false);
         ASSERT_EQ(view.StartDropLines(10, 12, 1, 0.0f, false), S_OK);
       }},
      {"a band whose path leaves the well",
       [&] {
         for (int r = 15; r < 20; ++r) Cell(r, 4, 6, 9);
         view.RenderWellRows(false);
         view.ComposeBoard(view.workSurface.get());
         ASSERT_EQ(view.StartDropLines(15, 20, 3, 0.0f, false), S_OK);
       }},
      // The rows that come down look as the faded one did, but for column 9.
      {"a square row whose bands cannot be made",
       [&] {
         for (int c = 0; c < WellColumns; ++c) {
           for (int r = 17; r < WellRows; ++r) {
             if (r == 19 || c < 9) Cell(r, c, PureSquare, 10);
           }
         }
         game.well.completedRows.insert(19);
         game.currentKind = PieceKind::None;
         view.RenderWellRows(false);
         view.ComposeBoard(view.workSurface.get());
         view.animationSurfaces.Clear();
         view.device->RefuseSurfaces(200, 380, 1);
         ASSERT_EQ(view.LandPiece(), S_OK);
         view.RenderWellRows(false);
       }},
      {"a score that runs into the board",
       [&] {
         view.scoreRect = {230, 300, 290, 340};
         game.score = 12345678;
         Cell(16, 0, 1, 12);
         ASSERT_EQ(view.UpdateFrame(), S_OK);
         Cell(17, 0, 1, 12);
         view.RenderWellRows(false);
       }},
      {"the pause screen, left without a resume",
       [&] {
         game.paused = true;
         ASSERT_EQ(view.UpdateFrame(), S_OK);
         game.paused = false;
         Cell(12, 7, 5, 13);
         view.RenderWellRows(false);
       }},
  };
  for (const auto& c : cases) {
    Fresh();
    c.turn();
    ExpectBoardAsWhole(c.what);
  }
}

TEST_F(RedrawInPartTest, AnEmptiedBoxIsTheBackgroundAlone) {
  ExpectPreviewsBareAfterTheGlide("the boxes as first drawn");

  // Their pieces come back when the glides end, and leave with the next.
  for (int i = 0; i < 60 && !view.animations.empty(); ++i) {
    clock.AdvanceMilliseconds(16);
    view.UpdateFrame();
  }
  ASSERT_TRUE(view.animations.empty());
  ASSERT_EQ(view.UpdateFrame(), S_OK);
  ExpectPreviewsBareAfterTheGlide("the boxes drawn again");

  // A score long enough to run into the first box.
  Fresh();
  view.scoreRect = {510, 150, 560, 190};
  game.score = 12345678;
  ASSERT_EQ(view.UpdateFrame(), S_OK);
  ExpectPreviewsBareAfterTheGlide("a box the score ran into");
}

}  // namespace
