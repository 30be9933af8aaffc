// The picture on the screen is the one the game's rules draw: each play
// frame copies the whole work image onto the back surface, draws what moves
// over it and shows the whole back surface. The game copies and uploads only
// what changed since the frame before; played twice with the same pieces
// and clock, once so and once the rules' way (every well row, board and box
// redrawn whole too), a game with every animation must show the very same
// pictures, every one that reached the display, the tumble's included: in a
// window, in full screen and in a window scaled up, on both ways of
// presenting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game_session.h"

namespace integration {
namespace {

// Where the game is shown.
enum class Place { Window, FullScreen, ScaledWindow };

struct Screen {
  const char* name;
  Place place;
  bool texture;  // through a renderer's texture, else the window surface
};

// One frame as shown: its size and hashes of a grid of tiles of it, so
// that a difference can be told where it lies.
struct Shot {
  static constexpr int kColumns = 16;
  static constexpr int kTileRows = 20;
  int width = 0;
  int height = 0;
  std::size_t phase = 0;
  std::vector<std::size_t> tiles;
};

class WholeFrameSession : public GameSession, public ::testing::WithParamInterface<Screen> {
 protected:
  // Without sound: the frames are what is compared.
  void BeforeWindow() override {
    frame->options.sound = false;
    seam->PreferTexture(GetParam().texture);
  }

  // A new main frame on the clock set back, for the second game.
  void StartAgain() {
    TearDown();
    clock.SetMilliseconds(50000);
    seam = std::make_shared<platform::DisplaySeam>();
    SetUp();
  }

  void PlaceTheScreen() {
    switch (GetParam().place) {
      case Place::Window:
        break;
      case Place::FullScreen:
        frame->ToggleDisplayMode();
        ASSERT_FALSE(View().windowed);
        break;
      case Place::ScaledWindow:
        // Twice the picture with bars left and right.
        ASSERT_TRUE(platform::SetWindowPos(frame->hwnd, nullptr, 0, 0, 1700, 1200,
                                           platform::SWP_NOMOVE | platform::SWP_NOZORDER));
        break;
    }
  }

  // Every frame shown from now on goes to shots_, hashed tile by tile
  // (colours only: the unused byte of a pixel is not part of the picture).
  void Record() {
    seam->WatchFrames([this](const SDL_Surface& shown) {
      Shot shot;
      shot.width = shown.w;
      shot.height = shown.h;
      shot.phase = phases_.size() - 1;
      const int rowBytes = shown.w * 3;
      rgb_.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(shown.h));
      SDL_ConvertPixels(shown.w, shown.h, shown.format->format, shown.pixels, shown.pitch,
                        SDL_PIXELFORMAT_RGB24, rgb_.data(), rowBytes);
      const int tileBytes = (shown.w + Shot::kColumns - 1) / Shot::kColumns * 3;
      for (int top = 0; top < shown.h; top += Shot::kTileRows) {
        for (int left = 0; left < rowBytes; left += tileBytes) {
          std::size_t hash = 0;
          for (int y = top; y < shown.h && y < top + Shot::kTileRows; ++y) {
            const std::string_view part(
                reinterpret_cast<const char*>(rgb_.data()) + y * rowBytes + left,
                static_cast<std::size_t>(std::min(tileBytes, rowBytes - left)));
            hash = hash * 1099511628211ull ^ std::hash<std::string_view>{}(part);
          }
          shot.tiles.push_back(hash);
        }
      }
      shots_.push_back(std::move(shot));
      // The tumble runs its frames inside one frame of the loop: each
      // frame it shows moves the clock on, as the loop's frames do.
      if (!Game().running) clock.AdvanceMilliseconds(16);
    });
  }

  void Phase(const char* what) { phases_.push_back(what); }

  void Step() { ASSERT_EQ(Frames(1), FrameDriver::kStepDone); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void StepUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    ASSERT_TRUE(done()) << phases_.back();
  }
  // Until the glides and clears are over and the next piece falls.
  void Settle() {
    StepUntil([&] { return View().animations.empty() && Game().falling && View().lockTick == 0; });
  }

  void SetCell(int column, int row, CellKind kind, std::uint32_t id) {
    Game().well.cells[row * WellColumns + column] = WellCell{kind, id};
    Game().well.rowChanged[row] = 1;
  }
  void EmptyWell() {
    for (int row = 0; row < WellRows; ++row) {
      for (int column = 0; column < WellColumns; ++column) SetCell(column, row, EmptyCell, 0);
    }
  }
  // The piece put at the top of the well and dropped (the up key).
  void HardDrop(PieceKind kind, int rotation, int column) {
    PlacePiece(kind, column, 0.0);
    Game().rotation = rotation;
    Step();
    Tap(SDL_SCANCODE_UP);
  }
  // An upright line into well column 0.
  void LineIntoColumnZero() { HardDrop(PieceKind::Line, 1, -1); }

  // Rows 16 to 19 filled from column 1 (a piece every three cells, kinds
  // varying), those in `full` whole and the others with a gap at column 6;
  // a 4 x 4 square of `square` (none when EmptyCell) at columns 1 to 4 with
  // its top at `squareTop`. An upright line in column 0 then clears the
  // rows in `full`.
  void RowsToClear(std::initializer_list<int> full, CellKind square = EmptyCell,
                   int squareTop = 16) {
    EmptyWell();
    for (int row = 14; row < WellRows; ++row) {
      bool whole = false;
      for (int r : full) whole = whole || r == row;
      for (int column = 1; column < WellColumns; ++column) {
        const bool inSquare =
            square != EmptyCell && column <= 4 && row >= squareTop && row < squareTop + 4;
        if (inSquare) {
          SetCell(column, row, square, 900);
        } else if (row >= 16 && (whole || column != 6)) {
          SetCell(column, row, static_cast<CellKind>(1 + (row * 3 + column) % 7),
                  static_cast<std::uint32_t>(100 + row * 10 + column / 3));
        }
      }
    }
    Step();
  }

 public:
  // The two halves of the game played; public for pointers to them.
  using Script = void (WholeFrameSession::*)();

  // The title, the options screen and the start of a game, then `script`:
  // every frame shown.
  std::vector<Shot> Play(bool reference, Script script) {
    shots_.clear();
    phases_.clear();
    Phase("the first frames");
    Record();
    View().wholeRedrawsOnly = reference;
    View().wholeFramesOnly = reference;
    Game().draw.Seed(4711);
    PlaceTheScreen();
    Steps(4);
    Phase("the options screen");
    Tap(SDL_SCANCODE_O);
    Steps(3);
    Tap(SDL_SCANCODE_SPACE);
    Phase("the start");
    Tap(SDL_SCANCODE_S);
    (this->*script)();
    seam->WatchFrames(nullptr);
    return std::move(shots_);
  }

  void LandingsTheStoreAPauseAndPlainRows() {
    Phase("a landing on the floor and the previews' glides");
    HardDrop(PieceKind::Block, 0, 3);
    Settle();
    Phase("the store's glide into an empty box");
    Tap(SDL_SCANCODE_SPACE);
    Settle();
    Phase("a landing on that one, with a pause in the middle of the fall");
    PlacePiece(PieceKind::T, 2, 0.0);
    Steps(5);
    Tap(SDL_SCANCODE_P);
    Steps(4);
    Tap(SDL_SCANCODE_C);
    Steps(3);
    Tap(SDL_SCANCODE_UP);
    Settle();
    Phase("the store's glides both ways");
    Tap(SDL_SCANCODE_SPACE);
    Settle();

    // Plain rows explode, one to four, beside rows that stay.
    const struct {
      const char* what;
      std::initializer_list<int> rows;
    } plain[] = {
        {"one plain row", {19}},
        {"two plain rows with one between", {17, 19}},
        {"three plain rows", {16, 17, 19}},
        {"four plain rows", {16, 17, 18, 19}},
    };
    for (const auto& clear : plain) {
      Phase(clear.what);
      RowsToClear(clear.rows);
      LineIntoColumnZero();
      Settle();
    }
    EXPECT_EQ(Game().rowsCleared, 10u) << "every clear happened";
  }

  void SquaresAModeChangeAndTheEnd() {
    // Rows holding square cells fade; beside plain rows the explosions wait.
    Phase("one row of a pure square");
    RowsToClear({19}, PureSquare);
    LineIntoColumnZero();
    Settle();
    Phase("four rows of a mixed square");
    RowsToClear({16, 17, 18, 19}, MixedSquare);
    LineIntoColumnZero();
    Settle();
    Phase("two square rows fading, two plain rows exploding");
    RowsToClear({16, 17, 18, 19}, PureSquare, 14);
    LineIntoColumnZero();
    Settle();

    // The top row among those cleared: the band above them has no rows.
    // The line goes in first: the piece in play would rest on these rows.
    Phase("the top four rows");
    EmptyWell();
    for (int row = 4; row < WellRows; ++row) SetCell(0, row, CellKind{5}, 300);
    for (int row = 0; row < 4; ++row) {
      for (int column = 1; column < WellColumns; ++column) {
        SetCell(column, row, static_cast<CellKind>(1 + (row + column) % 7),
                static_cast<std::uint32_t>(400 + row * 4 + column / 3));
      }
    }
    LineIntoColumnZero();
    Settle();

    // Four whole pieces filling a 4 x 4 area become a square.
    const struct {
      const char* what;
      CellKind kinds[3];
      CellKind square;
    } squares[] = {
        {"four blocks making a pure square", {5, 5, 5}, PureSquare},
        {"four pieces of different kinds making a mixed square", {2, 3, 4}, MixedSquare},
    };
    for (const auto& square : squares) {
      Phase(square.what);
      EmptyWell();
      const int corners[3][2] = {{0, 18}, {2, 18}, {0, 16}};
      for (int i = 0; i < 3; ++i) {
        for (int cell = 0; cell < 4; ++cell) {
          SetCell(corners[i][0] + cell % 2, corners[i][1] + cell / 2, square.kinds[i],
                  static_cast<std::uint32_t>(600 + i));
        }
      }
      Step();
      HardDrop(PieceKind::Block, 0, 1);
      Settle();
      ASSERT_EQ(Game().well.cells[19 * WellColumns].kind, square.square) << square.what;
    }

    Phase("a change of mode while rows explode, and back");
    RowsToClear({18, 19});
    LineIntoColumnZero();
    StepUntil([&] { return !View().animations.empty(); });
    Steps(10);
    frame->ToggleDisplayMode();
    Steps(8);
    frame->ToggleDisplayMode();
    Settle();
    Steps(5);
    EXPECT_EQ(Game().rowsCleared, 15u) << "every clear happened";

    Phase("the tumble");
    EmptyWell();
    StuckAboveTheWell();
    StepUntil([&] { return !Game().running; }, 60);
    Phase("the game-over screen");
    Steps(4);
    Phase("a new game quit from the pause");
    Tap(SDL_SCANCODE_S);
    Steps(10);
    Tap(SDL_SCANCODE_P);
    Steps(3);
    Tap(SDL_SCANCODE_Q);
    Steps(3);
  }

 protected:
  // `script` played as the game plays it, then again the rules' way (a new
  // window, the same pieces and clock): the same frames, one by one.
  void ExpectTheWholeFramesPictures(Script script) {
    const std::vector<Shot> shown = Play(false, script);
    if (HasFatalFailure()) return;
    const std::vector<std::string> phases = phases_;
    StartAgain();
    const std::vector<Shot> whole = Play(true, script);

    for (std::size_t i = 0; i < shown.size() && i < whole.size(); ++i) {
      const Shot& a = shown[i];
      const Shot& b = whole[i];
      ASSERT_EQ(a.phase, b.phase) << "frame " << i << " shown in another phase of the game";
      ASSERT_EQ(a.width, b.width) << "frame " << i << ", " << phases[a.phase];
      ASSERT_EQ(a.height, b.height) << "frame " << i << ", " << phases[a.phase];
      if (a.tiles == b.tiles) continue;
      int left = Shot::kColumns, right = -1, top = a.height, bottom = -1;
      for (std::size_t t = 0; t < a.tiles.size(); ++t) {
        if (a.tiles[t] == b.tiles[t]) continue;
        const int column = static_cast<int>(t) % Shot::kColumns;
        const int row = static_cast<int>(t) / Shot::kColumns * Shot::kTileRows;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row + Shot::kTileRows);
      }
      const int tileWidth = (a.width + Shot::kColumns - 1) / Shot::kColumns;
      FAIL() << "frame " << i << " of " << shown.size() << " (" << phases[a.phase]
             << ") differs from the whole frame within x " << left * tileWidth << " to "
             << std::min(a.width, (right + 1) * tileWidth) << ", y " << top << " to "
             << std::min(a.height, bottom) << " of " << a.width << " x " << a.height;
    }
    EXPECT_EQ(shown.size(), whole.size()) << "frames shown";
  }

  std::vector<Shot> shots_;
  std::vector<std::string> phases_;
  std::vector<std::uint8_t> rgb_;
};

TEST_P(WholeFrameSession, LandingsTheStoreAPauseAndPlainRows) {
  ExpectTheWholeFramesPictures(&WholeFrameSession::LandingsTheStoreAPauseAndPlainRows);
}

TEST_P(WholeFrameSession, SquaresAModeChangeAndTheEnd) {
  ExpectTheWholeFramesPictures(&WholeFrameSession::SquaresAModeChangeAndTheEnd);
}

INSTANTIATE_TEST_SUITE_P(
    , WholeFrameSession,
    ::testing::Values(Screen{"InAWindow", Place::Window, false},
                      Screen{"InAWindowThroughATexture", Place::Window, true},
                      Screen{"InFullScreen", Place::FullScreen, false},
                      Screen{"InFullScreenThroughATexture", Place::FullScreen, true},
                      Screen{"ScaledUp", Place::ScaledWindow, false},
                      Screen{"ScaledUpThroughATexture", Place::ScaledWindow, true}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace integration
