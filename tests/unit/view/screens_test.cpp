#include <gtest/gtest.h>

#include <cstdint>

#include "flow_test_support.h"
#include "view/best_scores_layout.h"
#include "view/morvelan_view.h"

namespace {

using flow_test::PlayTest;
using flow_test::Solid;
using test_support::PixelAt;

constexpr std::uint32_t kStart = 0x11AA11;
constexpr std::uint32_t kOptions = 0x22BB22;
constexpr std::uint32_t kExit = 0x33CC33;
constexpr std::uint32_t kHeading = 0x4444DD;
constexpr std::uint32_t kBackground = 0x505050;

class ScreensTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    view.startImage = Solid(view, 100, 40, kStart);
    view.optionsImage = Solid(view, 120, 40, kOptions);
    view.exitImage = Solid(view, 80, 30, kExit);
    view.backgroundImage = Solid(view, 800, 600, kBackground);
    work = view.workSurface.get();
  }

  // The image of `colour` spans exactly left..right-1, top..bottom-1.
  void ExpectBlock(int left, int top, int right, int bottom, std::uint32_t colour) {
    EXPECT_EQ(PixelAt(*work, left, top), colour) << left << "," << top;
    EXPECT_EQ(PixelAt(*work, right - 1, bottom - 1), colour) << right << "," << bottom;
    EXPECT_NE(PixelAt(*work, left - 1, top), colour) << "left of " << left;
    EXPECT_NE(PixelAt(*work, left, top - 1), colour) << "above " << top;
    EXPECT_NE(PixelAt(*work, right, bottom - 1), colour) << "right of " << right;
    EXPECT_NE(PixelAt(*work, right - 1, bottom), colour) << "below " << bottom;
  }

  DDOffScreenSurface* work = nullptr;
};

TEST_F(ScreensTest, TitleMenuHangsBelowTheLineAt300WithEqualGaps) {
  view.titleImage = Solid(view, 300, 120, kHeading);
  FillSurface(work, nullptr, 0x777777);
  EXPECT_EQ(view.DrawTitleScreen(work), S_OK);

  EXPECT_EQ(PixelAt(*work, 5, 5), 0u);  // the client area is cleared to black
  ExpectBlock(250, 180, 550, 300, kHeading);
  // gap (300 - 3 x 40) / 6 = 30
  ExpectBlock(350, 330, 450, 370, kStart);
  ExpectBlock(340, 400, 460, 440, kOptions);
  ExpectBlock(360, 470, 440, 500, kExit);
}

// The title's heading and the options screen are copied whole: their key
// colour shows even when the image carries the key, as the menu items do.
TEST_F(ScreensTest, TheTitlesHeadingAndTheOptionsScreenShowTheirKeyColour) {
  const platform::ColorKey green{0x00FF00, 0x00FF00};
  const Rect patch{10, 10, 30, 30};
  view.titleImage = Solid(view, 300, 120, kHeading);
  view.optionScreenImage = Solid(view, 800, 600, kBackground);
  for (DDOffScreenSurface* image : {view.titleImage.get(), view.optionScreenImage.get()}) {
    FillSurface(image, &patch, 0x00FF00);
    image->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &green);
  }
  EXPECT_EQ(view.DrawTitleScreen(work), S_OK);
  EXPECT_EQ(PixelAt(*work, 250 + 15, 180 + 15), 0x00FF00u) << "the title's heading";

  game.running = false;
  view.SetMenuScreen(kOptionsScreen);
  FillSurface(view.back.get(), nullptr, 0);
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(PixelAt(*view.back, 15, 15), 0x00FF00u) << "the options screen";
  EXPECT_EQ(PixelAt(*view.back, 400, 300), kBackground);
}

TEST_F(ScreensTest, GameOverMenuHangsBelowTheLineAt200OverTheBackground) {
  view.gameOverImage = Solid(view, 400, 50, kHeading);
  FillSurface(work, nullptr, 0);
  view.backgroundDirty = true;
  EXPECT_EQ(view.DrawGameOverScreen(work), S_OK);

  EXPECT_FALSE(view.backgroundDirty);
  EXPECT_EQ(PixelAt(*work, 5, 590), kBackground);
  ExpectBlock(200, 150, 600, 200, kHeading);
  // gap (400 - 120) / 6 = 46, rounded down
  ExpectBlock(350, 246, 450, 286, kStart);
  ExpectBlock(340, 332, 460, 372, kOptions);
  ExpectBlock(360, 418, 440, 448, kExit);
  EXPECT_EQ(view.drawnScore, game.score);  // the final score is on it
}

TEST_F(ScreensTest, ItemsTooLargeForTheirSpaceAreLeftOutAndNothingElseChanges) {
  view.titleImage = Solid(view, 300, 120, kHeading);
  view.optionsImage = Solid(view, 900, 40, kOptions);  // wider than the screen
  EXPECT_EQ(view.DrawTitleScreen(work), S_OK);
  ExpectBlock(350, 330, 450, 370, kStart);
  ExpectBlock(360, 470, 440, 500, kExit);
  for (int x = 0; x < 800; x += 7) ASSERT_NE(PixelAt(*work, x, 420), kOptions);

  view.startImage = Solid(view, 100, 120, kStart);  // three of these do not fit below 300
  EXPECT_EQ(view.DrawTitleScreen(work), S_OK);
  ExpectBlock(250, 180, 550, 300, kHeading);
  for (int y = 300; y < 600; y += 5) {
    ASSERT_NE(PixelAt(*work, 400, y), kStart) << y;
    ASSERT_NE(PixelAt(*work, 400, y), kExit) << y;
  }
}

TEST_F(ScreensTest, PauseScreenShowsBackgroundScoreAndTheCentredPauseImage) {
  view.pauseImage = Solid(view, 201, 101, kHeading);
  FillSurface(work, nullptr, 0);
  view.SetMenuScreen(kTitleScreenInactive);
  EXPECT_EQ(view.DrawPauseScreen(work), S_OK);
  EXPECT_FALSE(view.backgroundDirty);
  EXPECT_EQ(view.drawnScore, 0);
  EXPECT_EQ(PixelAt(*work, 790, 590), kBackground);
  ExpectBlock(299, 249, 500, 350, kHeading);  // halvings round down

  view.pauseImage.reset();
  EXPECT_LT(view.DrawPauseScreen(work), 0);  // the failed copy is reported
}

// A skin without its own best-scores picture gets a panel of the colour
// behind its score, framed, that leaves whole the edges of the screen the
// best scores were opened from.
TEST_F(ScreensTest, BestScoresWithoutTheSkinsPictureAreOnAPanelOfItsColours) {
  constexpr std::uint32_t kScoreBox = 0xDDCCEE;
  view.bestScoresImage.reset();
  view.scoreRect = {560, 480, 760, 520};
  FillSurface(view.backgroundImage.get(), &view.scoreRect, kScoreBox);
  const Rect& panel = kBestScoresPanel;
  const struct {
    std::int32_t over;
    std::uint32_t around;
  } cases[] = {{kTitleScreen, 0}, {kGameOverScreen, kBackground}};
  for (const auto& c : cases) {
    FillSurface(work, nullptr, 0x777777);
    view.bestScoresOver = c.over;
    view.SetMenuScreen(kBestScoresScreen);
    EXPECT_EQ(view.DrawBestScoresScreen(work), S_OK);
    EXPECT_EQ(PixelAt(*work, panel.left - 1, 300), c.around) << c.over;
    EXPECT_EQ(PixelAt(*work, 400, panel.bottom), c.around) << c.over;
    EXPECT_NE(PixelAt(*work, panel.left, 300), c.around) << "the frame";
    EXPECT_EQ(PixelAt(*work, kBestScoresTable.left + 2, 300), kScoreBox) << "the paper";
    EXPECT_EQ(PixelAt(*work, kBestScoresTable.right - 3, kBestScoresTable.bottom - 3), kScoreBox);
  }
}

TEST_F(ScreensTest, RestoreBackgroundClearsTheFlagWhateverTheCopyGave) {
  FillSurface(work, nullptr, 0);
  view.backgroundDirty = true;
  EXPECT_EQ(view.RestoreBackground(), S_OK);
  EXPECT_FALSE(view.backgroundDirty);
  EXPECT_EQ(PixelAt(*work, 400, 300), kBackground);

  view.backgroundImage.reset();
  view.backgroundDirty = true;
  EXPECT_LT(view.RestoreBackground(), 0);
  EXPECT_FALSE(view.backgroundDirty);
}

TEST_F(ScreensTest, SelectingAScreenInvalidatesEveryCache) {
  view.backgroundDirty = false;
  view.ClearBoardDirty();
  view.SetDrawnKind(BoxRecord::kStore, PieceKind::T);
  view.SetDrawnKind(0, PieceKind::Line);
  view.SetDrawnKind(1, PieceKind::S);
  view.SetDrawnKind(2, PieceKind::Z);
  view.drawnScore = 12;
  view.staticCount = 3;
  view.SetMenuScreen(kGameOverScreen);
  EXPECT_EQ(view.menuScreen, kGameOverScreen);
  EXPECT_TRUE(view.backgroundDirty);
  EXPECT_TRUE(view.BoardDirty());
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);
  EXPECT_EQ(view.DrawnPreviewKinds(),
            (std::array<PieceKind, 3>{PieceKind::None, PieceKind::None, PieceKind::None}));
  EXPECT_EQ(view.drawnScore, -1);
  EXPECT_EQ(view.staticCount, 0u);
}

TEST_F(ScreensTest, TumbleRunsToTheEndThenSelectsTheGameOverScreen) {
  test_support::FakeClock::StepEveryReading(16'000);  // a 16 ms frame per reading
  game.score = 42;
  view.drawnScore = 42;
  FillSurface(view.wellSurface.get(), nullptr, 0x00FF00);
  const int before = FramesShown();

  EXPECT_EQ(view.PlayTumble(), S_OK);

  EXPECT_EQ(view.menuScreen, kGameOverScreen);
  EXPECT_EQ(view.staticCount, 0u);
  EXPECT_TRUE(view.backgroundDirty);
  // From the board's top (60) a strip needs sqrt(540 / 600) s to pass 600,
  // after up to 0.99 s of staggered starts: 60 to 124 frames of 16 ms.
  const int frames = FramesShown() - before;
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 130);
  // The last frame holds no strip: the well's patch shows the background.
  const Rect& board = view.boardRect;
  for (int y = board.top; y < 600; y += 13) {
    for (int x = board.left; x < board.right; x += 7) {
      ASSERT_EQ(PixelAt(*view.back, x, y), kBackground) << x << "," << y;
    }
  }
}

// Without a clock the strips would never fall and the tumble never end:
// the game-over screen follows at once.
TEST_F(ScreensTest, WithoutAClockTheTumbleGivesWayToTheGameOverScreen) {
  ResetGameTimerForTesting();
  view.menuScreen = kTitleScreen;
  const int before = FramesShown();
  EXPECT_EQ(view.PlayTumble(), E_POINTER);
  EXPECT_EQ(view.menuScreen, kGameOverScreen);
  EXPECT_EQ(FramesShown(), before);
}

TEST_F(ScreensTest, TumbleNeedsTheBackSurfaceAndTheWellImage) {
  view.wellSurface.reset();
  view.menuScreen = kTitleScreen;
  EXPECT_EQ(view.PlayTumble(), E_POINTER);
  EXPECT_EQ(view.menuScreen, kTitleScreen);
}

}  // namespace
