// The frame in which a piece lands: presented once, and showing the piece
// where it rests, as every frame before and after it does.
#include <gtest/gtest.h>

#include "game_session.h"

namespace integration {
namespace {

TEST_F(GameSession, EveryFrameAroundTheLandingShowsThePieceOncePresented) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 16.0);  // cells in columns 4 and 5, rows 18 and 19 at rest
  const auto pieceShown = [&] {
    for (int column : {4, 5}) {
      for (int row : {18, 19}) {
        if (ShownCell(column, row) == BackgroundAt(column, row)) return false;
      }
    }
    return true;
  };
  bool landed = false;
  int landingFrames = 0;
  for (int frame = 0; frame < 120 && landingFrames < 5; ++frame) {
    const int shown = seam->FramesShown();
    ASSERT_EQ(Frames(1), FrameDriver::kStepDone);
    EXPECT_EQ(seam->FramesShown(), shown + 1) << "frame " << frame << " presented once";
    const bool inWell = Game().well.At(19, 4).kind != EmptyCell;
    if (View().lockTick != 0 || inWell) {
      EXPECT_TRUE(pieceShown()) << "frame " << frame << (inWell ? " from" : " before")
                                << " the landing";
    }
    landed = landed || inWell;
    if (landed) ++landingFrames;
  }
  EXPECT_TRUE(landed);
}

}  // namespace
}  // namespace integration
