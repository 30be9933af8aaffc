// Whole games through the real loop, keyboard and display, headless.
#include "game_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/input/dik_codes.h"

namespace integration {
namespace {

TEST_F(GameSession, StillScreensRestThenStartBegins) {
  Frames(10);
  const int rested = seam->FramesShown();
  Frames(10);
  EXPECT_EQ(seam->FramesShown(), rested) << "the title has been shown and rests";

  Tap(SDL_SCANCODE_O);
  Frames(10);
  EXPECT_EQ(View().menuScreen, kOptionsScreen);
  EXPECT_EQ(seam->FramesShown(), rested + 3);
  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(View().menuScreen, kTitleScreen) << "any key leaves the options";

  Tap(SDL_SCANCODE_S);
  EXPECT_TRUE(Game().running);
  EXPECT_FALSE(Game().paused);
  const int playing = seam->FramesShown();
  Frames(5);
  EXPECT_EQ(seam->FramesShown(), playing + 5) << "play presents every frame";
}

// The options screen's picture is decoded when that screen first shows,
// and kept: showing it again decodes nothing.
TEST_F(GameSession, TheOptionsPictureWaitsForItsScreenAndIsKept) {
  Frames(10);
  EXPECT_EQ(View().optionScreenImage, nullptr);
  EXPECT_NE(View().backgroundImage, nullptr) << "the other images are all there";
  EXPECT_NE(View().pauseImage, nullptr);

  Tap(SDL_SCANCODE_O);
  Frames(3);
  ASSERT_EQ(View().menuScreen, kOptionsScreen);
  ASSERT_NE(View().optionScreenImage, nullptr);
  const platform::Surface* decoded = View().optionScreenImage->Interface();
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}}) {
    EXPECT_EQ(Shown(x, y), ImagePixel(View().optionScreenImage.get(), x, y)) << x << ", " << y;
  }

  Tap(SDL_SCANCODE_SPACE);
  Frames(3);
  Tap(SDL_SCANCODE_O);
  Frames(3);
  ASSERT_NE(View().optionScreenImage, nullptr);
  EXPECT_EQ(View().optionScreenImage->Interface(), decoded);
  EXPECT_EQ(Shown(400, 300), ImagePixel(View().optionScreenImage.get(), 400, 300));
}

TEST_F(GameSession, APieceMovesDropsAndLandsInTheWell) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 2.0);  // cells in columns 4 and 5
  Frames(1);
  const std::uint32_t block = BlockColour(PieceKind::Block);
  const int row = static_cast<int>(Game().CurrentY()) + 1;
  EXPECT_EQ(ShownCell(4, row), block);
  EXPECT_EQ(ShownCell(5, row), block);
  EXPECT_EQ(ShownCell(3, row), BackgroundAt(3, row));

  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Game().column, 2);
  EXPECT_EQ(ShownCell(3, row), block) << "the frame of the move shows it";
  EXPECT_EQ(ShownCell(5, row), BackgroundAt(5, row));

  Tap(SDL_SCANCODE_UP);
  EXPECT_DOUBLE_EQ(Game().y, 17.0);
  ASSERT_TRUE(FramesUntil([&] { return Game().well.cells[19 * WellColumns + 3].kind != 0; }, 60))
      << "landed after its rest";
  EXPECT_EQ(Game().well.cells[18 * WellColumns + 4].kind, CellKindOf(PieceKind::Block));
  Frames(2);
  EXPECT_EQ(ShownCell(3, 19), block) << "drawn from the well image now";
  EXPECT_EQ(ShownCell(4, 18), block);
}

TEST_F(GameSession, AHeldKeyRepeatsAfterItsFirstDelay) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 2.0);
  Game().speed = 0.0;  // hold it in the air
  driver.msPerFrame = 10;
  Key(SDL_SCANCODE_RIGHT, true);  // stamped now; each frame comes 10 ms later
  Frames(1);
  EXPECT_EQ(Game().column, 4) << "the press itself";
  Frames(19);
  EXPECT_EQ(Game().column, 4) << "held 200 ms";
  Frames(1);
  EXPECT_EQ(Game().column, 5) << "held 210 ms";
  Frames(4);
  EXPECT_EQ(Game().column, 5) << "held 250 ms";
  Frames(1);
  EXPECT_EQ(Game().column, 6) << "held 260 ms: 55 ms after the first repeat was due";
  Key(SDL_SCANCODE_RIGHT, false);
  Frames(20);
  EXPECT_EQ(Game().column, 6);
}

TEST_F(GameSession, AFullRowIsClearedAndScored) {
  Tap(SDL_SCANCODE_S);
  for (int column = 4; column < WellColumns; ++column)
    FillCell(column, 19, CellKindOf(PieceKind::T));
  PlacePiece(PieceKind::Line, 0, 0.0);  // flat, in columns 0 to 3
  Frames(1);
  Tap(SDL_SCANCODE_UP);
  ASSERT_TRUE(FramesUntil([&] { return Game().score > 0; }, 60)) << "the landing scores the row";
  ASSERT_TRUE(FramesUntil([&] { return View().animations.empty(); }, 600));
  Frames(3);
  for (int column = 0; column < WellColumns; ++column) {
    EXPECT_EQ(Game().well.cells[19 * WellColumns + column].kind, 0) << "column " << column;
  }
  // Off the columns where the next piece's ghost lies, the row is bare.
  for (int column : {0, 1, 2, 7, 8, 9}) {
    EXPECT_EQ(ShownCell(column, 19), BackgroundAt(column, 19)) << "column " << column;
  }
}

TEST_F(GameSession, PauseHoldsThePieceAndContinueOrActivationResumes) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 2.0);
  Frames(3);
  const int shown = seam->FramesShown();
  Tap(SDL_SCANCODE_P);
  ASSERT_TRUE(Game().paused);
  const double y = Game().CurrentY();
  Frames(30);
  EXPECT_DOUBLE_EQ(Game().CurrentY(), y);
  EXPECT_EQ(seam->FramesShown(), shown + 3) << "the pause screen rests too";
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Game().column, 3) << "no play keys while paused";

  Tap(SDL_SCANCODE_C);
  EXPECT_FALSE(Game().paused);
  Frames(1);
  EXPECT_GT(Game().CurrentY(), y);

  Focus(false);
  EXPECT_TRUE(Game().paused) << "losing the window pauses";
  const double held = Game().CurrentY();
  Frames(10);
  Focus(true);
  EXPECT_FALSE(Game().paused);
  EXPECT_NEAR(Game().CurrentY(), held, 0.05);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Game().column, 2) << "the keyboard is back";
}

TEST_F(GameSession, APieceStuckAboveTheWellEndsTheGameAndStartCanFollow) {
  Tap(SDL_SCANCODE_S);
  StuckAboveTheWell();
  Frames(1);
  StartTicker();
  ASSERT_TRUE(FramesUntil([&] { return !Game().running; }, 200));
  StopTicker();
  EXPECT_TRUE(Game().paused);
  EXPECT_EQ(View().menuScreen, kGameOverScreen) << "the tumble has run";
  const int shown = seam->FramesShown();
  Frames(5);
  EXPECT_EQ(seam->FramesShown(), shown + 3);

  Tap(SDL_SCANCODE_S);
  EXPECT_TRUE(Game().running);
  EXPECT_EQ(Game().well.cells[19 * WellColumns].kind, 0) << "a fresh well";
}

// The tumble runs inside one frame and reads no keys; a key pressed while
// it runs is handled by the first frame after it, on the game-over screen.
TEST_F(GameSession, KeysPressedDuringTheTumbleAreHandledAfterIt) {
  Tap(SDL_SCANCODE_S);
  StuckAboveTheWell();
  Frames(1);
  int readings = 0;
  {
    // From the refused landing until the game-over screen is selected, each
    // reading is a frame of the tumble: the clock moves on, and the tenth
    // presses S.
    LookAtEveryReading look([&] {
      if (Game().running || View().menuScreen == kGameOverScreen) return;
      clock.AdvanceMilliseconds(16);
      if (++readings == 10) {
        Key(SDL_SCANCODE_S, true);
        Key(SDL_SCANCODE_S, false);
      }
    });
    ASSERT_TRUE(FramesUntil([&] { return !Game().running; }, 100));
  }
  ASSERT_GT(readings, 20) << "the tumble ran its frames";
  EXPECT_EQ(View().menuScreen, kGameOverScreen);
  EXPECT_FALSE(Game().running) << "not read during the tumble";
  Frames(1);
  EXPECT_TRUE(Game().running) << "read in the first frame after it: a new game";
  EXPECT_EQ(Game().well.cells[19 * WellColumns].kind, 0) << "a fresh well";
}

// Full screen fits the 800 x 600 picture to a larger window; the title
// must still be painted over the whole picture, not left on the play
// screen it replaces.
TEST_F(GameSession, QuittingToTheTitleInFullScreenBlanksThePlayScreen) {
  Tap(SDL_SCANCODE_S);
  Frames(3);
  Tap(SDL_SCANCODE_P);
  frame->ToggleDisplayMode();
  Frames(3);
  ASSERT_FALSE(View().windowed);
  Rect client;
  ASSERT_TRUE(platform::GetClientRect(View().hwnd, &client));
  ASSERT_GT(client.right, 800) << "the window covers more than the picture";
  Tap(SDL_SCANCODE_Q);
  ASSERT_EQ(View().menuScreen, kTitleScreen);
  Frames(3);
  // Below the menu and left of the items: black on the title.
  EXPECT_EQ(ImagePixel(View().workSurface.get(), 20, 590), 0u);
  EXPECT_EQ(ImagePixel(View().workSurface.get(), 400, 590), 0u);
}

TEST_F(GameSession, TheExitKeyOfThePauseScreenEndsTheLoop) {
  Tap(SDL_SCANCODE_S);
  Tap(SDL_SCANCODE_P);
  Key(SDL_SCANCODE_X, true);
  EXPECT_EQ(Frames(5), 1) << "WM_QUIT from the destroyed frame";
  EXPECT_FALSE(Game().running);
  EXPECT_EQ(frame->hwnd, nullptr);
}

}  // namespace
}  // namespace integration
