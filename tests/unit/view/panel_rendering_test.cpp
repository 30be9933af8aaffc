/*
 * Draws pieces and panel boxes onto one work surface and judges the result by reading its pixels
 * back. The fixture hands each test a surface filled with 0, so a block colour found later was put
 * there by the drawing under test. BoundsOf tells where a colour landed and CountOf how much of it
 * there is. The score, preview and store tests also call the same draw twice, because the view
 * remembers what each box last showed and skips the second drawing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gfx/surface_ops.h"
#include "support/view_fixture.h"

namespace {

using test_support::BackgroundColour;
using test_support::BlockColour;
using test_support::kBlockColourPixels;
using test_support::kGreen;
using test_support::PixelAt;

// The smallest rectangle holding every pixel of `colour` (right and bottom
// exclusive); all zero when there is none.
Rect BoundsOf(const DDSurface* surface, std::uint32_t colour) {
  // Starts inside out, so the first match sets all four edges. A left edge still at INT_MAX
  // afterwards means that nothing matched.
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < static_cast<int>(surface->Desc().height); ++y) {
    for (int x = 0; x < static_cast<int>(surface->Desc().width); ++x) {
      if (PixelAt(surface, x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box.left == INT_MAX ? Rect{} : box;
}

// Right and bottom are exclusive, and an empty or inverted area counts 0.
int CountOf(const DDSurface* surface, const Rect& area, std::uint32_t colour) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += PixelAt(surface, x, y) == colour;
  }
  return n;
}

class PanelRenderingTest : public test_support::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view.gameState = &game;
    StartWithDefaultSkin();
    // A borrowed pointer, taken once start-up is done. The view keeps ownership, so it must not
    // replace its work surface during a test.
    work_ = view.workSurface.get();
    FillSurface(work_, nullptr, 0);
  }

  // The view owns the image. The result is null once that entry has been reset.
  DDSurface* Block(PieceKind kind) { return view.blockImages[KindIndex(kind)].get(); }

  DDSurface* work_ = nullptr;
};

struct Placement {
  Rect rect;
  std::uint32_t flags;
  Point picture;  // top-left of the 80 x 80 picture
};

TEST_F(PanelRenderingTest, PiecePictureIsPlacedByItsFlags) {
  // The block piece fills the middle 40 x 40 of its picture.
  const Placement cases[] = {
      {{100, 100, 200, 200}, kPlaceInBox, {110, 110}},
      {{100, 100, 220, 180}, kPlaceInBox, {120, 100}},
      {{100, 100, 200, 200}, 0, {100, 100}},
      {{100, 100, 200, 200}, kPieceCentreX, {110, 100}},
      {{100, 100, 200, 200}, kPieceCentreY, {120, 110}},
      {{300, 200, 380, 280}, kPlaceFalling, {300, 200}},
  };
  for (const Placement& c : cases) {
    // Without this the bounds would also take in the piece of the case before.
    FillSurface(work_, nullptr, 0);
    EXPECT_EQ(DrawPiece(c.rect, work_, Block(PieceKind::Block), PieceKind::Block, 0, c.flags),
              S_OK);
    EXPECT_EQ(BoundsOf(work_, BlockColour(5)),
              (Rect{c.picture.x + 20, c.picture.y + 20, c.picture.x + 60, c.picture.y + 60}))
        << "flags " << c.flags;
    // Only the top-left 20 x 20 of the block image is used.
    EXPECT_EQ(BoundsOf(work_, test_support::kBlockRim), Rect{});
  }
}

TEST_F(PanelRenderingTest, PieceShapeFollowsKindAndRotation) {
  // The left piece in rotation 1: box cells (1,2) (1,3) (2,2) (3,2).
  ASSERT_EQ(DrawPiece({0, 0, 80, 80}, work_, Block(PieceKind::Left), PieceKind::Left, 1, 0), S_OK);
  const std::uint32_t c = BlockColour(2);
  // The cells above are given row first: (1,2) covers x 40 to 59 and y 20 to 39, and each probe
  // lies 5 pixels inside its cell.
  EXPECT_EQ(PixelAt(work_, 45, 25), c);
  EXPECT_EQ(PixelAt(work_, 65, 25), c);
  EXPECT_EQ(PixelAt(work_, 45, 45), c);
  EXPECT_EQ(PixelAt(work_, 45, 65), c);
  // The probes show that four cells are filled; the total shows that no fifth one is.
  EXPECT_EQ(CountOf(work_, {0, 0, 80, 80}, c), 4 * kBlockColourPixels);
  // Blocks are copied opaque: their key colour shows too.
  EXPECT_EQ(CountOf(work_, {0, 0, 80, 80}, kGreen), 4 * 4);
}

// Each case spoils one argument of a call that is otherwise valid. The T image is passed even with
// a wrong kind, so any stray drawing would leave the T colour.
TEST_F(PanelRenderingTest, RefusedPiecesDrawNothing) {
  struct Refusal {
    Rect rect;
    DDSurface* target;
    bool image;
    PieceKind kind;
    std::int32_t rotation;
    const char* what;
  };
  const Refusal cases[] = {
      {{0, 0, 79, 100}, work_, true, PieceKind::T, 0, "79 wide"},
      {{0, 0, 100, 79}, work_, true, PieceKind::T, 0, "79 high"},
      {{100, 0, 0, 100}, work_, true, PieceKind::T, 0, "right left of left"},
      {{0, 0, 100, 100}, nullptr, true, PieceKind::T, 0, "no target"},
      {{0, 0, 100, 100}, work_, false, PieceKind::T, 0, "no image"},
      {{0, 0, 100, 100}, work_, true, PieceKind::None, 0, "kind 0"},
      {{0, 0, 100, 100}, work_, true, static_cast<PieceKind>(8), 0, "kind 8"},
      {{0, 0, 100, 100}, work_, true, PieceKind::T, 4, "rotation 4"},
      {{0, 0, 100, 100}, work_, true, PieceKind::T, -1, "rotation -1"},
  };
  for (const Refusal& c : cases) {
    EXPECT_EQ(DrawPiece(c.rect, c.target, c.image ? Block(PieceKind::T) : nullptr, c.kind,
                        c.rotation, kPlaceInBox),
              E_INVALIDARG)
        << c.what;
  }
  // The surface is not cleared between cases, so this one look covers them all.
  EXPECT_EQ(BoundsOf(work_, BlockColour(4)), Rect{});
}

// The expected mix for each 8-bit channel, with the top byte left 0. Adding 127 before the
// division rounds to the nearest: s 255 over d 128 at a 127 gives (32385 + 16384 + 127) / 255 =
// 191.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t sc = s >> shift & 0xFF, dc = d >> shift & 0xFF;
    out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

TEST_F(PanelRenderingTest, GhostBlendsEachBlockAtHalfStrength) {
  FillSurface(work_, nullptr, 0x808080);
  EXPECT_EQ(DrawPiece({200, 200, 280, 280}, work_, Block(PieceKind::Block), PieceKind::Block, 0,
                      kPlaceGhost),
            S_OK);
  const std::uint32_t ghost = Blend(BlockColour(5), 0x808080, 127);
  EXPECT_EQ(CountOf(work_, {200, 200, 280, 280}, ghost), 4 * kBlockColourPixels);
  // This point is in an empty corner cell of the picture, which must keep the grey.
  EXPECT_EQ(PixelAt(work_, 210, 210), 0x808080u);
  EXPECT_FALSE(work_->Interface()->IsLocked());
}

TEST_F(PanelRenderingTest, GhostBlockOffTheTargetFailsButTheOthersAreDrawn) {
  // The vertical line: box column 1, rows 0..3; its top block lies above y 0.
  EXPECT_EQ(DrawPiece({100, -20, 180, 60}, work_, Block(PieceKind::Line), PieceKind::Line, 1,
                      kPlaceGhost),
            E_FAIL);
  // With the top at -20, row 0 covers y -20 to -1 and rows 1 to 3 cover y 0 to 59, so three blocks
  // remain. They blend with the 0 left by SetUp.
  EXPECT_EQ(CountOf(work_, {100, 0, 180, 60}, Blend(BlockColour(1), 0, 127)),
            3 * kBlockColourPixels);
  // The failing block must not leave the surface locked.
  EXPECT_FALSE(work_->Interface()->IsLocked());
}

TEST_F(PanelRenderingTest, ScoreIsDrawnOnceForEachNewValue) {
  const Rect box = view.scoreRect;
  EXPECT_EQ(view.drawnScore, -1);
  EXPECT_EQ(view.DrawScore(work_), S_OK);  // score 0 after the surfaces were made
  EXPECT_EQ(view.drawnScore, 0);
  EXPECT_EQ(CountOf(work_, box, 0), 0) << "the patch covers the whole box";
  // Whatever differs from the background inside the box is counted as part of the digit.
  const int glyphPixels = static_cast<int>(box.Width() * box.Height()) - [&] {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x)
        n += PixelAt(work_, x, y) == BackgroundColour(x, y);
    }
    return n;
  }();
  EXPECT_GT(glyphPixels, 0) << "the digit was drawn";

  // A marker colour: if it survives the next call, nothing was drawn.
  FillSurface(work_, &box, 0x123456);
  EXPECT_EQ(view.DrawScore(work_), S_OK);
  EXPECT_EQ(CountOf(work_, box, 0x123456), box.Width() * box.Height()) << "same score: no drawing";

  game.score = -45;
  EXPECT_EQ(view.DrawScore(work_), S_OK);
  EXPECT_EQ(view.drawnScore, -45);
  EXPECT_EQ(CountOf(work_, box, 0x123456), 0);
  // The score is already on record here, so the missing target has to be noticed before the
  // same-score shortcut.
  EXPECT_EQ(view.DrawScore(nullptr), E_INVALIDARG);
}

TEST_F(PanelRenderingTest, PreviewBoxesRedrawOnlyWhenTheirKindChanges) {
  game.previewKinds = {PieceKind::T, PieceKind::S, PieceKind::Z};
  EXPECT_EQ(view.DrawPreviewBoxes(work_), S_OK);
  for (int i = 0; i < 3; ++i) {
    const Rect& box = view.previewRects[i];
    const PieceKind kind = game.previewKinds[i];
    EXPECT_EQ(view.DrawnKind(i), kind);
    EXPECT_EQ(CountOf(work_, box, BlockColour(KindIndex(kind))), 4 * kBlockColourPixels) << i;
    EXPECT_EQ(CountOf(work_, box, kGreen), 4 * 4) << i << ": blocks are copied opaque";
    EXPECT_EQ(PixelAt(work_, box.left, box.top), BackgroundColour(box.left, box.top)) << i;
  }

  const Rect first = view.previewRects[0];
  FillSurface(work_, &first, 0x123456);
  EXPECT_EQ(view.DrawPreviewBoxes(work_), S_OK);
  EXPECT_EQ(CountOf(work_, first, 0x123456), first.Width() * first.Height())
      << "a kind that did not change is not redrawn";

  // Forgetting the recorded kind is enough to force a redraw, though the game still holds the same
  // T.
  view.SetDrawnKind(0, PieceKind::None);
  EXPECT_EQ(view.DrawPreviewBoxes(work_), S_OK);
  EXPECT_EQ(CountOf(work_, first, BlockColour(4)), 4 * kBlockColourPixels);
}

TEST_F(PanelRenderingTest, StoreBoxPassesADrawingFailureUpOnce) {
  game.storeKind = PieceKind::Line;
  EXPECT_EQ(view.DrawStoreBox(work_), S_OK);
  EXPECT_EQ(CountOf(work_, view.storeRect, BlockColour(1)), 4 * kBlockColourPixels);

  // The store box now has a null image to pass on for S, which DrawPiece refuses.
  view.blockImages[KindIndex(PieceKind::S)].reset();
  game.storeKind = PieceKind::S;
  EXPECT_EQ(view.DrawStoreBox(work_), E_INVALIDARG);
  // The kind is recorded even though its drawing failed, which is why the last call below finds
  // nothing to do.
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::S);
  EXPECT_EQ(CountOf(work_, view.storeRect, BlockColour(1)), 0) << "the patch went first";
  EXPECT_EQ(view.DrawStoreBox(work_), S_OK) << "not retried until the kind changes";
}

}  // namespace
