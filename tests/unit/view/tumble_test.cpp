#include "view/tumble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "audio/ds_sound.h"
#include "flow_test_support.h"
#include "support/test_sounds.h"

namespace {

using flow_test::PlayTest;
using test_support::PixelAt;

TEST(TumbleMotion, StripsFallFromTheBoardWith1200PixelsPerSecondSquared) {
  struct Case {
    float start;
    double elapsed;
    std::int32_t top;
  } cases[] = {
      {0.0f, 0.0, 60},     // not started: the start must lie strictly before
      {0.25f, 0.25, 60},   //
      {0.25f, 0.125, 60},  // still waiting
      {0.0f, 0.5, 210},    // 600 x 0.25
      {0.25f, 0.75, 210},  // measured from its own start
      {0.0f, 1.0, 660},    // off the screen
      {0.0f, 0.1, 66},     // 6.000000000000001 truncated
      {0.0f, 0.0625, 62},  // 2.34375 truncated toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TumbleStripTop(60, c.start, c.elapsed), c.top)
        << "start " << c.start << " elapsed " << c.elapsed;
  }
}

// However far above the screen a skin puts the board, its strips fall from
// just above it, so the tumble (which reads no keys) is over as soon.
TEST(TumbleMotion, ABoardAboveTheScreenFallsFromJustAboveIt) {
  EXPECT_EQ(TumbleStripTop(-16777216, 0.0f, 0.0), -400);
  EXPECT_EQ(TumbleStripTop(-16777216, 0.0f, 1.0), 200);
  EXPECT_EQ(TumbleStripTop(-401, 0.0f, 0.5), -250);
  EXPECT_EQ(TumbleStripTop(-399, 0.0f, 0.5), -249) << "partly in sight: as it lies";
  EXPECT_EQ(TumbleStripTop(60, 0.0f, 1e9), std::numeric_limits<std::int32_t>::max())
      << "a clock far ahead leaves it below the screen";
}

TEST(TumbleMotion, StripsAreCutAtTheBottomOfTheScreenAndVanishBelowIt) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{60, 400}, {200, 400}, {201, 399},
                                                         {599, 1},  {600, 0},   {900, 0}};
  for (const auto& [top, height] : cases) EXPECT_EQ(TumbleVisibleHeight(top), height) << top;
}

TEST(TumbleOrder, EachStepDrawsTheSwapThenTheGapFromRand) {
  std::srand(1234);
  std::array<std::int32_t, 10> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 10> start{};
  float previous = 0.0f;
  for (int n = 10; n >= 1; --n) {
    const int j = std::rand() % n;
    std::swap(order[j], order[n - 1]);
    start[10 - n] = static_cast<float>((std::rand() % 100) / 1000.0 + previous);
    previous = start[10 - n];
  }

  // The rules' own draw deals what the C library's rand() dealt.
  RuleDraw draw;
  draw.Seed(1234);
  GameOverTumble tumble;
  tumble.Shuffle(draw);
  EXPECT_EQ(tumble.Order(), order);
  EXPECT_EQ(tumble.StartTimes(), start);

  std::array<std::int32_t, 10> sorted = tumble.Order();
  std::sort(sorted.begin(), sorted.end());
  std::array<std::int32_t, 10> columns{};
  std::iota(columns.begin(), columns.end(), 0);
  EXPECT_EQ(sorted, columns);
  float before = 0.0f;
  for (float s : tumble.StartTimes()) {
    EXPECT_GE(s - before, 0.0f);
    EXPECT_LT(s - before, 0.1f);
    before = s;
  }
}

class TumbleFrames : public PlayTest {
 protected:
  static constexpr std::uint32_t kBehind = 0x123456;
  static std::uint32_t ColumnColour(int c) { return 0x200000 + 0x1111 * (c + 1); }

  void SetUp() override {
    PlayTest::SetUp();
    // Every column in its own colour, except row 0, which is empty (black).
    well = flow_test::Solid(view, 200, 400, 0);
    for (int c = 0; c < 10; ++c) {
      const Rect cells{20 * c, 20, 20 * c + 20, 400};
      FillSurface(well.get(), &cells, ColumnColour(c));
    }
    tumble.CutStrips(view.device.get(), well.get());
  }

  bool Frame(double elapsed, DSSound* sound = nullptr) {
    FillSurface(view.back.get(), nullptr, kBehind);
    return tumble.DrawFrame(view.back.get(), board, elapsed, sound);
  }

  const Rect board{300, 60, 500, 460};
  std::unique_ptr<DDOffScreenSurface> well;
  GameOverTumble tumble;
};

TEST_F(TumbleFrames, StripsAreCutFromTheWellAndDrawnKeyedWhereTheyFall) {
  for (int c = 0; c < 10; ++c) ASSERT_NE(tumble.Strip(c), nullptr);

  ASSERT_FALSE(Frame(0.0));  // nothing has started: every strip in its place
  for (int c = 0; c < 10; ++c) {
    const int x = 300 + 20 * c + 10;
    EXPECT_EQ(PixelAt(*view.back, x, 60 + 10), kBehind) << "empty row is transparent";
    EXPECT_EQ(PixelAt(*view.back, x, 60 + 20), ColumnColour(c));
    EXPECT_EQ(PixelAt(*view.back, x, 60 + 399), ColumnColour(c));
    EXPECT_EQ(PixelAt(*view.back, x, 60 + 400), kBehind);
  }

  ASSERT_FALSE(Frame(0.5));  // 150 pixels down, cut at the screen's bottom
  EXPECT_EQ(PixelAt(*view.back, 310, 210 + 19), kBehind);
  EXPECT_EQ(PixelAt(*view.back, 310, 210 + 20), ColumnColour(0));
  EXPECT_EQ(PixelAt(*view.back, 310, 599), ColumnColour(0));
  EXPECT_EQ(PixelAt(*view.back, 310, 100), kBehind);

  ASSERT_FALSE(Frame(0.94));  // top at 590: ten rows of the empty cell still count
  EXPECT_EQ(PixelAt(*view.back, 310, 599), kBehind);
  ASSERT_FALSE(Frame(0.9));  // top at 546: 54 rows show
  EXPECT_EQ(PixelAt(*view.back, 310, 565), kBehind);
  EXPECT_EQ(PixelAt(*view.back, 310, 566), ColumnColour(0));
  EXPECT_EQ(PixelAt(*view.back, 310, 599), ColumnColour(0));

  EXPECT_TRUE(Frame(0.95));  // top at 601: gone, and the tumble is over
  EXPECT_EQ(PixelAt(*view.back, 310, 599), kBehind);
}

TEST_F(TumbleFrames, EachColumnSoundsOnceWhenItStartsToFall) {
  std::unique_ptr<DSSound> drops = test_support::LongSound(view.soundManager, 10);
  ASSERT_NE(drops, nullptr);
  RuleDraw draw;
  draw.Seed(99);
  tumble.Shuffle(draw);
  const auto& start = tumble.StartTimes();
  const double now = start[2] + 1e-4;
  const auto started = std::count_if(start.begin(), start.end(), [&](float s) { return s < now; });

  Frame(start[0], drops.get());  // the first start is not yet before the time
  EXPECT_EQ(test_support::BuffersPlaying(*drops), 0);
  Frame(now, drops.get());
  EXPECT_EQ(test_support::BuffersPlaying(*drops), started);
  Frame(now + 1e-4, drops.get());  // no column sounds twice
  EXPECT_EQ(test_support::BuffersPlaying(*drops), started);
}

}  // namespace

// The whole tumble as the player sees it: every presented frame is looked
// at when the tumble next reads its clock (16 ms a frame).
class TumbleOnScreen : public PlayTest {
 protected:
  static std::uint32_t ColumnColour(int c) { return 0x200000 + 0x1111 * (c + 1); }

  void SetUp() override {
    PlayTest::SetUp();
    for (int c = 0; c < 10; ++c) {
      const Rect cells{20 * c, 0, 20 * c + 20, 400};
      FillSurface(view.wellSurface.get(), &cells, ColumnColour(c));
    }
    test_support::FakeClock::StepEveryReading(16'000);
    test_support::FakeClock::OnEveryReading([this] { Look(); });
  }
  void TearDown() override {
    test_support::FakeClock::OnEveryReading(nullptr);
    test_support::FakeClock::StepEveryReading(0);
  }

  // Which column colours each column of the board showed.
  void Look() {
    const Rect& board = view.boardRect;
    for (int c = 0; c < 10; ++c) {
      for (int y = board.top; y < 600; y += 5) {
        const std::uint32_t p = Shown(board.left + 20 * c + 10, y);
        for (int j = 0; j < 10; ++j) seen[c][j] = seen[c][j] || p == ColumnColour(j);
      }
    }
  }

  // Runs the tumble; the frames it presented.
  int Tumble(unsigned seed) {
    seen = {};
    for (int c = 0; c < 10; ++c) {
      const Rect cells{20 * c, 0, 20 * c + 20, 400};
      FillSurface(view.wellSurface.get(), &cells, ColumnColour(c));
    }
    view.dropsSound = test_support::LongSound(view.soundManager, 10);
    game.draw.Seed(seed);
    const int before = FramesShown();
    EXPECT_EQ(view.PlayTumble(), S_OK);
    EXPECT_EQ(view.menuScreen, kGameOverScreen);
    return FramesShown() - before;
  }

  std::array<std::array<bool, 10>, 10> seen{};
};

// The columns fall in a shuffled order, each in its own place.
TEST_F(TumbleOnScreen, EachStripFallsInItsOwnColumn) {
  ASSERT_GT(Tumble(7), 55);
  for (int c = 0; c < 10; ++c) {
    for (int j = 0; j < 10; ++j) EXPECT_EQ(seen[c][j], c == j) << "column " << c << " showed " << j;
  }
}

// A strip whose surface cannot be made is not seen, but it still sounds
// and holds the tumble for its time, as the others do.
TEST_F(TumbleOnScreen, AMissingStripStillSoundsAndFallsItsTime) {
  const int frames = Tumble(11);
  ASSERT_NE(view.dropsSound, nullptr);
  EXPECT_EQ(test_support::BuffersPlaying(*view.dropsSound), 10);
  const struct {
    const char* what;
    int refused;  // strips that cannot be made, from column 0
  } cases[] = {{"one missing", 1}, {"all missing", -1}};
  for (const auto& c : cases) {
    // The view makes the strips with its skin; emptied, it must make them now.
    view.animationSurfaces.Clear();
    view.device->RefuseSurfaces(GameOverTumble::kStripWidth, GameOverTumble::kStripHeight,
                                c.refused);
    EXPECT_EQ(Tumble(11), frames) << c.what;
    EXPECT_EQ(test_support::BuffersPlaying(*view.dropsSound), 10) << c.what;
    for (int col = 0; col < 10; ++col) {
      const bool missing = c.refused < 0 || col < c.refused;
      EXPECT_EQ(seen[col][col], !missing) << c.what << ", column " << col;
    }
  }
}
