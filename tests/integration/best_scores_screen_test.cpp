// The best-scores screen through the real loop with the default skin: its
// picture over the background of the screen it was opened from (the
// title's black, the game-over background), and a table whose columns
// stay apart and on the paper however large the numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_session.h"
#include "temp_folder.h"
#include "view/best_scores_layout.h"

namespace integration {
namespace {

constexpr std::uint32_t kGreen = 0x00FF00;

class BestScoresScreenTest : public GameSession {
 protected:
  void BeforeWindow() override {
    if (!scores.empty()) folder.Write("scores", scores);
    frame->options.scoresFile = folder.Path() / "scores";
  }

  // Pixels outside the table that are not the picture where it is opaque
  // and `behind` where it is green.
  int Mismatches(const std::function<std::uint32_t(int, int)>& behind) {
    DDSurface* picture = View().bestScoresImage.get();
    const Rect& table = kBestScoresTable;
    int count = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (x >= table.left && x < table.right && y >= table.top && y < table.bottom) continue;
        const std::uint32_t own = ImagePixel(picture, x, y);
        count += Shown(x, y) != (own == kGreen ? behind(x, y) : own);
      }
    }
    return count;
  }

  // The groups of text across the row band top..top+32 of the table: runs
  // of columns holding ink, split where at least 8 columns hold none.
  int GroupsInRow(int top) {
    const std::uint32_t paper = Shown(kBestScoresTable.left + 4, top);
    int groups = 0;
    int blank = 8;
    for (int x = kBestScoresTable.left; x < kBestScoresTable.right; ++x) {
      bool ink = false;
      for (int y = top; y < top + 32 && !ink; ++y) ink = Shown(x, y) != paper;
      if (ink && blank >= 8) ++groups;
      blank = ink ? 0 : blank + 1;
    }
    return groups;
  }

  // Columns within `margin` of the table's sides that hold anything but paper.
  int InkAtTheSides(int margin) {
    const Rect& t = kBestScoresTable;
    const std::uint32_t paper = Shown(t.left + 2, t.top + 2);
    int count = 0;
    for (int y = t.top; y < t.bottom; ++y) {
      for (int d = 0; d < margin; ++d) {
        count += Shown(t.left + d, y) != paper;
        count += Shown(t.right - 1 - d, y) != paper;
      }
    }
    return count;
  }

  static constexpr int kFirstRowTop = kBestScoresTable.top + 50;
  static constexpr int RowTop(int i) { return kFirstRowTop + i * kBestScoresRowStep; }

  std::string scores;  // the file as it is before the game starts
  paths_test::TempFolder folder;
};

TEST_F(BestScoresScreenTest, ShowsThePictureOverTheScreenItWasOpenedFrom) {
  EXPECT_EQ(View().bestScoresImage, nullptr) << "made when first shown";
  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  Frames(3);
  ASSERT_NE(View().bestScoresImage, nullptr) << "the default skin has one";
  EXPECT_EQ(Mismatches([](int, int) { return 0u; }), 0) << "from the title: over its black";
  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(View().menuScreen, kTitleScreen);

  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(EndTheGame());
  Frames(3);
  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  Frames(3);
  DDSurface* background = View().backgroundImage.get();
  EXPECT_EQ(Mismatches([&](int x, int y) { return ImagePixel(background, x, y); }), 0)
      << "from game over: over the game-over background";
  EXPECT_EQ(GroupsInRow(RowTop(0)), 5) << "the ended game, marked, and its four columns";
  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(View().menuScreen, kGameOverScreen);
}

class LargeScoresTest : public BestScoresScreenTest {
 protected:
  LargeScoresTest() {
    scores = "morvelan-scores 1\n";
    for (int i = 0; i < 10; ++i) {
      scores += std::to_string(2147483647 - i) + "  4294967295  2024-05-01\n";
    }
  }
};

TEST_F(LargeScoresTest, TenDigitScoresAndRowsStayApartAndOnThePaper) {
  ASSERT_EQ(frame->bestScores->Table().Entries().size(), 10u);
  Tap(SDL_SCANCODE_H);
  Frames(3);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(GroupsInRow(RowTop(i)), 4) << "rank, score, rows and date of entry " << i + 1;
  }
  EXPECT_EQ(InkAtTheSides(4), 0) << "nothing reaches the paper's edge";
  EXPECT_EQ(Mismatches([](int, int) { return 0u; }), 0) << "nor leaves it";
}

}  // namespace
}  // namespace integration
