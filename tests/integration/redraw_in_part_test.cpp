// The landing redraws only what changed: the well's cells, the board where
// they lie, the pieces in the boxes the glides empty. Played twice with the
// same pieces and clock, once so and once drawing every board and box
// whole, a game with landings, a store, a pause, a four-row clear and
// square rows fading beside exploding ones shows the very same frames. A
// skin whose boxes overlap the board or each other draws everything whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_session.h"
#include "temp_folder.h"

namespace integration {
namespace {

namespace fs = std::filesystem;

struct Shot {
  int shown = 0;
  std::uint64_t hash = 0;
  bool operator==(const Shot&) const = default;
};

class RedrawSession : public GameSession {
 protected:
  // Without sound: the frames are what is compared.
  void BeforeWindow() override {
    frame->options.sound = false;
    if (ownSkin) frame->options.skinFolder = paths_test::Wide(skin.Path());
  }

  // A copy of the built skin's layout with `edit` applied, beside the
  // built images and sounds.
  void UseSkin(const std::string& from, const std::string& to) {
    std::string layout = paths_test::ReadBytes(fs::path(MORVELAN_RUNTIME_DIR) / "layout.ini");
    const std::size_t at = layout.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    layout.replace(at, from.size(), to);
    skin.Write("layout.ini", layout);
    fs::create_directory_symlink(fs::path(MORVELAN_RUNTIME_DIR) / "Skin", skin.Path() / "Skin");
    fs::create_directory_symlink(fs::path(MORVELAN_RUNTIME_DIR) / "Sounds", skin.Path() / "Sounds");
    ownSkin = true;
    TearDown();
    StartAgain();
  }

  // A new main frame on a clock set back, as for a second game.
  void StartAgain() {
    clock.SetMilliseconds(50000);
    seam = std::make_shared<platform::DisplaySeam>();
    SetUp();
  }

  std::uint64_t HashOfLastFrame() const {
    const SDL_Surface* shot = seam->LastFrame();
    if (!shot) return 0;
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < shot->h; ++y) {
      for (int x = 0; x < shot->w; ++x) {
        hash = (hash ^ test_support::PixelAt(shot, x, y)) * 1099511628211ull;
      }
    }
    return hash;
  }

  void Step(std::vector<Shot>& shots) {
    ASSERT_EQ(Frames(1), FrameDriver::kStepDone);
    shots.push_back({seam->FramesShown(), HashOfLastFrame()});
  }
  void StepUntil(std::vector<Shot>& shots, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step(shots);
    ASSERT_TRUE(done());
  }
  void TapAndStep(std::vector<Shot>& shots, SDL_Scancode key) {
    Key(key, true);
    Key(key, false);
    Step(shots);
  }
  // Until the glides and clears are over and the next piece falls.
  void Settle(std::vector<Shot>& shots) {
    StepUntil(
        shots, [&] { return View().animations.empty() && Game().falling; }, 400);
  }
  void SetCell(int column, int row, CellKind kind, std::uint32_t id) {
    Game().well.cells[row * WellColumns + column] = WellCell{kind, id};
    Game().well.rowChanged[row] = 1;
  }
  void HardDrop(std::vector<Shot>& shots, PieceKind kind, int rotation, int column) {
    PlacePiece(kind, column, 0.0);
    Game().rotation = rotation;
    Step(shots);
    TapAndStep(shots, SDL_SCANCODE_UP);
  }

  // One game, every frame it showed.
  std::vector<Shot> Play(bool whole) {
    std::vector<Shot> shots;
    View().wholeRedrawsOnly = whole;
    Game().draw.Seed(4711);
    TapAndStep(shots, SDL_SCANCODE_S);
    const std::uint32_t rowsAtStart = Game().rowsCleared;

    // A landing on the floor, then the store and its glides.
    HardDrop(shots, PieceKind::Block, 0, 3);
    Settle(shots);
    TapAndStep(shots, SDL_SCANCODE_SPACE);
    Settle(shots);
    // A landing on that one, and a pause in the middle of a fall.
    HardDrop(shots, PieceKind::T, 0, 2);
    TapAndStep(shots, SDL_SCANCODE_P);
    for (int i = 0; i < 4; ++i) Step(shots);
    TapAndStep(shots, SDL_SCANCODE_C);
    Settle(shots);
    // Only a clear empties cells in play; emptied by hand, the board shows
    // the background there again.
    for (int column = 3; column < 6; ++column) SetCell(column, 17, EmptyCell, 0);
    Step(shots);

    // Four rows full but for column 0 (over what lies there), and an
    // upright line into it.
    for (int row = 16; row < WellRows; ++row) {
      for (int column = 1; column < WellColumns; ++column) {
        SetCell(column, row, static_cast<CellKind>(1 + (row + column) % 7),
                100 + row * 3 + column / 4);
      }
    }
    Step(shots);
    HardDrop(shots, PieceKind::Line, 1, -1);
    Settle(shots);

    // Rows 18 and 19 hold square cells, 16 and 17 do not: one line fills
    // column 8 of all four. The squares fade, the others explode after.
    for (int row = 14; row < WellRows; ++row) {
      for (int column = 0; column < WellColumns; ++column) {
        if (column == 8) continue;
        const bool square = row >= 18 && column < 4;
        SetCell(column, row,
                row < 16 ? EmptyCell
                : square ? PureSquare
                         : CellKind{3},
                row < 16 ? 0
                : square ? 900
                         : 200 + row * 10 + column / 3);
      }
    }
    Step(shots);
    HardDrop(shots, PieceKind::Line, 1, 7);
    Settle(shots);

    // A landing on the empty well after all that.
    HardDrop(shots, PieceKind::S, 0, 5);
    Settle(shots);
    EXPECT_EQ(Game().rowsCleared, rowsAtStart + 8);
    return shots;
  }

  // The game played as the view would, then again drawing all whole.
  void ExpectTheSameFramesAsWhole() {
    const std::vector<Shot> shown = Play(false);
    TearDown();
    StartAgain();
    const std::vector<Shot> whole = Play(true);
    ASSERT_EQ(shown.size(), whole.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      ASSERT_EQ(shown[i].shown, whole[i].shown) << "frame " << i;
      ASSERT_EQ(shown[i].hash, whole[i].hash) << "frame " << i << " differs";
    }
  }

  paths_test::TempFolder skin;
  bool ownSkin = false;
};

TEST_F(RedrawSession, InPartShowsWhatWholeShows) {
  ASSERT_TRUE(View().ComposesBoardInPart());
  ASSERT_TRUE(View().PatchesBoxesInPart());
  ExpectTheSameFramesAsWhole();
}

// The first preview box reaches into the board, or the second into the first.
TEST_F(RedrawSession, ABoxOverTheBoardDrawsWhole) {
  UseSkin("[preview1]\r\nx=570", "[preview1]\r\nx=450");
  EXPECT_FALSE(View().ComposesBoardInPart());
  EXPECT_FALSE(View().PatchesBoxesInPart());
  ExpectTheSameFramesAsWhole();
}
TEST_F(RedrawSession, ABoxOverABoxDrawsWhole) {
  UseSkin("[preview2]\r\nx=580\r\ny=260", "[preview2]\r\nx=580\r\ny=200");
  EXPECT_TRUE(View().ComposesBoardInPart());
  EXPECT_FALSE(View().PatchesBoxesInPart());
  ExpectTheSameFramesAsWhole();
}

}  // namespace
}  // namespace integration
