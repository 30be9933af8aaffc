#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "audio/music_player.h"
#include "flow_test_support.h"
#include "support/test_sounds.h"
#include "view/move_piece_animation.h"

namespace {

using test_support::BuffersPlaying;
using test_support::LongSound;
using test_support::PixelAt;

class FrameTest : public flow_test::PlayTest {
 protected:
  // A block piece (cells in box rows 1 and 2, columns 1 and 2) at column
  // 3, falling from row `y` now.
  void BlockFallingAt(double y) {
    game.currentKind = PieceKind::Block;
    game.rotation = 0;
    game.column = 3;
    game.y = y;
    game.falling = true;
    game.startTick = platform::TickCount();
  }

  // True when the block piece's picture lies with its box's top at `top`
  // on the back buffer (cell 1, 1 of the box compared pixel by pixel).
  bool BlockDrawnAt(std::int32_t top) {
    DDOffScreenSurface& image = *view.blockImages[KindIndex(PieceKind::Block)];
    const std::int32_t left = view.boardRect.left + 20 * 3 + 20;
    for (int y = 0; y < 20; y += 3) {
      for (int x = 0; x < 20; x += 3) {
        if (PixelAt(*view.back, left + x, top + 20 + y) != PixelAt(image, x, y)) return false;
      }
    }
    return true;
  }

  void Advance(std::int64_t ms) { clock.AdvanceMilliseconds(ms); }
};

TEST_F(FrameTest, StillScreensAreDrawnThreeTimesAfterEachChange) {
  const int first = FramesShown();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(FramesShown() - first, 3);
  EXPECT_EQ(view.staticCount, 3u);

  view.SetMenuScreen(kOptionsScreen);
  for (int i = 0; i < 4; ++i) view.UpdateFrame();
  EXPECT_EQ(FramesShown() - first, 6);
  EXPECT_EQ(PixelAt(*view.back, 400, 300), PixelAt(*view.optionScreenImage, 400, 300));

  game.running = true;  // paused as well, from start-up
  view.InvalidateView();
  for (int i = 0; i < 4; ++i) view.UpdateFrame();
  EXPECT_EQ(FramesShown() - first, 9);
  view.pauseImage.reset();
  view.InvalidateView();
  EXPECT_LT(view.UpdateFrame(), 0);  // a failing pause screen presents nothing
  EXPECT_EQ(FramesShown() - first, 9);

  view.workSurface.reset();
  EXPECT_EQ(view.UpdateFrame(), E_FAIL);
}

TEST_F(FrameTest, TheFallingPieceIsDrawnWhereItsFallHasTakenIt) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  BlockFallingAt(5.0);
  Advance(250);  // 0.5 rows at 0.002 rows per millisecond
  const int frames = FramesShown();
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(FramesShown(), frames + 1);
  EXPECT_EQ(view.staticCount, 0u);
  EXPECT_TRUE(BlockDrawnAt(view.boardRect.top + 110));
  EXPECT_EQ(view.lockTick, 0u);
  EXPECT_TRUE(game.falling);
}

TEST_F(FrameTest, ARestingPieceLandsOnlyAfterMoreThan500Milliseconds) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  view.setPieceSound = LongSound(view.soundManager, 3);
  ASSERT_NE(view.setPieceSound, nullptr);
  BlockFallingAt(16.5);
  Advance(400);  // would be at 17.3; the landing row is 17

  view.UpdateFrame();
  const std::uint32_t touchDown = platform::TickCount();
  EXPECT_EQ(view.lockTick, touchDown);
  EXPECT_FALSE(game.falling);
  EXPECT_EQ(BuffersPlaying(*view.setPieceSound), 1);
  EXPECT_TRUE(BlockDrawnAt(view.boardRect.top + 20 * 17));

  Advance(500);
  view.UpdateFrame();
  EXPECT_EQ(game.currentKind, PieceKind::Block);  // still movable
  EXPECT_EQ(game.well.At(19, 4).kind, EmptyCell);
  EXPECT_TRUE(BlockDrawnAt(view.boardRect.top + 20 * 17));

  Advance(1);
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(game.well.At(18, 4).kind, CellKindOf(PieceKind::Block));
  EXPECT_EQ(game.well.At(19, 5).kind, CellKindOf(PieceKind::Block));
  EXPECT_EQ(view.lockTick, 0u);
  EXPECT_EQ(view.animations.size(), 3u);  // the next piece glides in
  EXPECT_EQ(BuffersPlaying(*view.setPieceSound), 1);
}

// The top of a piece at a fractional row is the board's top plus 20 x the
// row, truncated toward zero as a whole: 60 - 46.6 gives 13, not 60 - 46.
// The store glide leaves from the same place.
TEST_F(FrameTest, APieceAboveTheWellIsDrawnAtItsWholeSumTruncated) {
  const struct {
    double y;
    std::int32_t top;
  } cases[] = {{5.5, 170}, {-2.33, 13}, {-0.51, 49}, {-3.33, -6}, {0.99, 79}};
  for (const auto& c : cases) {
    ASSERT_EQ(view.StartNewGame(), S_OK);
    BlockFallingAt(c.y);
    view.UpdateFrame();
    EXPECT_TRUE(BlockDrawnAt(c.top)) << "falling, row " << c.y;
    EXPECT_FALSE(BlockDrawnAt(c.top - 1)) << "falling, row " << c.y;

    game.storeAllowed = true;
    ASSERT_EQ(view.RequestStore(), S_OK);
    view.UpdateFrame();  // the glide's first picture, where the piece was
    EXPECT_TRUE(BlockDrawnAt(c.top)) << "stored, row " << c.y;
    EXPECT_FALSE(BlockDrawnAt(c.top - 1)) << "stored, row " << c.y;
  }
}

TEST_F(FrameTest, ATouchDownAtTickZeroStillCountsAsARest) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  clock.SetMilliseconds(0xFFFFFF00u);
  BlockFallingAt(17.0 - 0x100 * 0.002);  // reaches its landing row as the tick count wraps to 0
  clock.SetMilliseconds(0);
  view.UpdateFrame();
  EXPECT_NE(view.lockTick, 0u);
  EXPECT_FALSE(game.falling);

  Advance(502);
  view.UpdateFrame();
  EXPECT_EQ(game.well.At(19, 4).kind, CellKindOf(PieceKind::Block));
}

TEST_F(FrameTest, ARestEndsWhenThePieceCanFallAgain) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  game.well.At(19, 4) = {1, 90};
  BlockFallingAt(16.0);  // resting on the cell at row 19
  view.UpdateFrame();
  ASSERT_NE(view.lockTick, 0u);

  game.well.At(19, 4) = {};  // as if moved over a gap
  Advance(300);
  view.UpdateFrame();
  EXPECT_EQ(view.lockTick, 0u);
  EXPECT_TRUE(game.falling);
  EXPECT_EQ(game.startTick, platform::TickCount());
  // Drawn in this frame at the landing row read at its start: the new one.
  EXPECT_TRUE(BlockDrawnAt(view.boardRect.top + 20 * 17));

  Advance(1000);  // far past the old rest delay: it falls, it does not land
  view.UpdateFrame();
  EXPECT_EQ(game.well.At(19, 5).kind, EmptyCell);
  EXPECT_NE(view.lockTick, 0u);  // touched down again, on the floor

  // A store asked for while resting is carried out when the rest ends.
  game.storeAllowed = true;
  const PieceKind stored = game.storeKind;
  view.pendingStore = true;
  game.well.At(19, 4) = {};
  game.y = 15.0;  // lifted: it can fall again
  view.UpdateFrame();
  EXPECT_FALSE(view.pendingStore);
  EXPECT_EQ(game.storeKind, PieceKind::Block);
  EXPECT_EQ(game.currentKind, stored);
  EXPECT_EQ(view.animations.size(), 2u);
}

TEST_F(FrameTest, APieceThatCannotBePlacedEndsTheGameWithTheTumble) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  view.gameOverSound = LongSound(view.soundManager, 4);
  ASSERT_NE(view.gameOverSound, nullptr);
  TStuckAboveTheWell();
  view.UpdateFrame();
  ASSERT_NE(view.lockTick, 0u);

  Advance(501);
  test_support::FakeClock::StepEveryReading(16'000);
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_FALSE(game.running);
  EXPECT_TRUE(game.paused);
  EXPECT_EQ(view.menuScreen, kGameOverScreen);
  EXPECT_EQ(BuffersPlaying(*view.gameOverSound), 1);
  EXPECT_EQ(game.currentKind, PieceKind::T);  // nothing was placed
  EXPECT_EQ(game.well.At(0, 5).kind, EmptyCell);

  // The game-over screen follows: background, score and menu.
  test_support::FakeClock::StepEveryReading(0);
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(PixelAt(*view.back, view.boardRect.left + 10, view.boardRect.bottom - 10),
            PixelAt(*view.backgroundImage, view.boardRect.left + 10, view.boardRect.bottom - 10));
}

// The game that ended left a resting piece and a store asked for during its
// rest; neither belongs to the next game.
TEST_F(FrameTest, ANewGameAfterAGameOverStartsWithItsPieceFallingFromTheTop) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    for (std::int32_t r = 0; r < WellRows; ++r) game.well.At(r, c) = {1, 8};
  }
  BlockFallingAt(-3.0);
  view.UpdateFrame();
  ASSERT_NE(view.lockTick, 0u);
  ASSERT_EQ(view.RequestStore(), S_OK);  // remembered: the piece is resting
  Advance(501);
  test_support::FakeClock::StepEveryReading(16'000);
  view.UpdateFrame();
  test_support::FakeClock::StepEveryReading(0);
  ASSERT_FALSE(game.running);

  ASSERT_EQ(view.StartNewGame(), S_OK);
  BlockFallingAt(0.0);
  const PieceKind stored = game.storeKind;
  view.UpdateFrame();
  EXPECT_TRUE(BlockDrawnAt(view.boardRect.top)) << "where it falls, not at its landing row";
  EXPECT_FALSE(BlockDrawnAt(view.boardRect.top + 20 * game.LandingRow()));
  EXPECT_EQ(game.storeKind, stored) << "no store carried over from the last game";
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(game.falling);
}

TEST_F(FrameTest, ANewGameDropsTheAnimationsOfTheGameBefore) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  view.animations.push_back(std::make_unique<MovePieceAnimation>());
  view.animations.back()->completionActions = kResumeFall;
  ASSERT_TRUE(game.Freeze());
  ASSERT_EQ(view.StartNewGame(), S_OK);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(game.falling);
}

TEST_F(FrameTest, PausingHoldsTheFallAndResumingRestartsItsClock) {
  CMusicPlayer music;
  const std::string mp3 = std::string(MORVELAN_RUNTIME_DIR) + "/Sounds/Morvelan.mp3";
  ASSERT_EQ(music.Load(std::wstring(mp3.begin(), mp3.end())), S_OK);
  ASSERT_EQ(view.StartNewGame(), S_OK);
  BlockFallingAt(2.0);
  Advance(100);
  EXPECT_DOUBLE_EQ(game.CurrentY(), 2.2);

  view.PauseGame(&music, 100.0f);
  EXPECT_TRUE(game.paused);
  EXPECT_EQ(view.menuScreen, kTitleScreenInactive);
  EXPECT_FLOAT_EQ(music.GetVolume(), 90.0f);
  Advance(5000);
  EXPECT_DOUBLE_EQ(game.CurrentY(), 2.2);
  view.PauseGame(&music, 100.0f);  // losing activation again changes nothing
  EXPECT_DOUBLE_EQ(game.y, 2.2);

  view.ResumeGame(&music, 100.0f);
  EXPECT_FALSE(game.paused);
  EXPECT_EQ(view.menuScreen, kTitleScreen);
  EXPECT_FLOAT_EQ(music.GetVolume(), 100.0f);
  Advance(100);
  EXPECT_DOUBLE_EQ(game.CurrentY(), 2.4);

  view.StopGame(&music);
  EXPECT_FALSE(game.running);
  EXPECT_TRUE(game.paused);
  EXPECT_EQ(view.menuScreen, kTitleScreen);
  view.StopGame(nullptr);  // a frame without music
  view.PauseGame(nullptr, 100.0f);
  view.ResumeGame(nullptr, 100.0f);
}

TEST_F(FrameTest, ANewGameStartsFromACleanWellAtTheFirstSpeed) {
  ASSERT_EQ(view.StartNewGame(), S_OK);
  game.well.At(19, 0) = {1, 3};
  view.RenderWellRows(true);
  ASSERT_NE(PixelAt(*view.wellSurface, 10, 390), 0u);
  view.fallSpeed = 0.01;
  game.SetSpeed(0.01);
  game.running = false;
  view.SetMenuScreen(kGameOverScreen);
  view.drawnScore = 7;
  Advance(1234);

  EXPECT_EQ(view.StartNewGame(), S_OK);
  EXPECT_EQ(view.menuScreen, kTitleScreen);
  EXPECT_EQ(view.drawnScore, -1);
  EXPECT_TRUE(view.backgroundDirty);
  EXPECT_TRUE(game.running);
  EXPECT_FALSE(game.paused);
  EXPECT_TRUE(game.falling);
  EXPECT_EQ(game.startTick, platform::TickCount());
  EXPECT_DOUBLE_EQ(view.fallSpeed, 0.002);
  EXPECT_DOUBLE_EQ(game.speed, 0.002);
  EXPECT_EQ(game.well.At(19, 0).kind, EmptyCell);
  EXPECT_EQ(PixelAt(*view.wellSurface, 10, 390), 0u);
}

}  // namespace
