// The skin's live reload through the real loop: a copy of the built skin
// is played with the watch on and its files are saved as editors save
// them (written beside, renamed over). The game goes on through every
// save; a skin that does not load leaves the last one with the problem
// over the screen until the save that mends it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "../unit/skin_check/skin_files.h"
#include "game_session.h"
#include "temp_folder.h"

namespace integration {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPanel = 0xFFF2B0;  // the problems' panel

class SkinReloadSession : public GameSession {
 protected:
  void BeforeWindow() override {
    skin_test::CopyBuiltSkin(skin.Path());
    layout = paths_test::ReadBytes(skin.Path() / "layout.ini");
    frame->options.skinFolder = paths_test::Wide(skin.Path());
    frame->options.watchSkin = true;
  }

  // As an editor saves: a temporary file, renamed over the old one.
  void Save(const std::string& relative, const std::string& bytes) {
    skin.Write(relative + ".tmp~", bytes);
    fs::rename(skin.Path() / (relative + ".tmp~"), skin.Path() / relative);
  }

  // Frames, a little apart, until `done`: the watch's message comes from
  // its own thread once the save has settled.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (Frames(1) != FrameDriver::kStepDone) break;
    }
    return done();
  }

  std::string Replaced(const std::string& from, const std::string& to) const {
    std::string out = layout;
    const std::size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    return out;
  }

  paths_test::TempFolder skin;
  std::string layout;
};

TEST_F(SkinReloadSession, ABitmapRenamedOverTheOldOneShowsOnTheTitle) {
  Frames(5);
  ASSERT_NE(frame->SkinWatching(), nullptr);
  const std::uint32_t before = Shown(400, 150);
  ASSERT_NE(before, 0x123456u);
  Save("Skin/title.bmp", skin_test::SolidBmp(800, 300, 0x123456));
  EXPECT_TRUE(Until([&] { return Shown(400, 150) == 0x123456; })) << std::hex << Shown(400, 150);
  EXPECT_TRUE(View().SkinProblemsShown().empty());
}

TEST_F(SkinReloadSession, PlayGoesOnWithTheNewBlocks) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 2.0);
  Frames(1);
  ASSERT_NE(BlockColour(PieceKind::Block), 0x00C0C0u);
  Save("Skin/block.bmp", skin_test::SolidBmp(20, 20, 0x00C0C0));
  ASSERT_TRUE(Until([&] { return BlockColour(PieceKind::Block) == 0x00C0C0; }));
  Frames(2);
  const int row = static_cast<int>(Game().CurrentY()) + 1;
  EXPECT_EQ(ShownCell(4, row), 0x00C0C0u) << "the falling piece in its new colour";
  EXPECT_TRUE(Game().running);
  EXPECT_EQ(Game().currentKind, PieceKind::Block) << "the same piece falls on";
}

TEST_F(SkinReloadSession, ABrokenLayoutShowsWhyUntilItIsMended) {
  Tap(SDL_SCANCODE_S);
  Frames(2);
  const Rect board = View().boardRect;
  const std::string broken = Replaced("[store]\r\nx=100\r\ny=170\r\nwidth=100\r\nheight=100\r\n",
                                      "[store]\r\nx=100\r\ny=170\r\nwidth=100\r\n");
  Save("layout.ini", broken);
  ASSERT_TRUE(Until([&] { return !View().SkinProblemsShown().empty(); }));
  const std::string expected =
      "layout.ini:" + std::to_string(skin_test::LineOf(broken, "[store]")) +
      ": [store] height is missing";
  const auto& shown = View().SkinProblemsShown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << shown.back();
  Frames(2);
  EXPECT_EQ(Shown(4, 4), kPanel) << "the problem over the play screen";
  EXPECT_TRUE(Game().running) << "the game goes on";
  const double y = Game().CurrentY();
  Frames(30);
  EXPECT_GT(Game().CurrentY(), y) << "and its piece falls on";
  EXPECT_EQ(View().boardRect, board) << "with the last skin that loaded";
  EXPECT_NE(View().backgroundImage, nullptr);
  // A new display would load the broken files: the game keeps its display.
  frame->ToggleDisplayMode();
  Frames(2);
  EXPECT_TRUE(View().windowed);
  EXPECT_TRUE(Game().running);
  EXPECT_EQ(Shown(4, 4), kPanel);

  Save("layout.ini", Replaced("[score]\r\nx=50\r\n", "[score]\r\nx=60\r\n"));
  ASSERT_TRUE(Until([&] { return View().SkinProblemsShown().empty(); }));
  EXPECT_EQ(View().scoreRect.left, 60) << "the mended skin, loaded";
  Frames(2);
  EXPECT_NE(Shown(4, 4), kPanel);
  EXPECT_EQ(Shown(4, 4), ImagePixel(View().backgroundImage.get(), 4, 4));
  EXPECT_TRUE(Game().running);
}

// A sound saved anew is loaded anew: one the game cannot play is silent
// (and the skin still loads), the next good save sounds again.
TEST_F(SkinReloadSession, SavedSoundsAreLoadedAnew) {
  Frames(5);
  ASSERT_NE(frame->moveSound, nullptr);
  ASSERT_NE(View().bangSound, nullptr);
  Save("Sounds/move.wav", skin_test::Wav(2, 1, 22050, 4));
  Save("Sounds/bang.wav", skin_test::Wav(2, 1, 22050, 4));
  EXPECT_TRUE(Until([&] { return frame->moveSound == nullptr && View().bangSound == nullptr; }));
  EXPECT_TRUE(View().SkinProblemsShown().empty());
  Save("Sounds/move.wav", skin_test::Wav(1, 1, 22050, 16));
  EXPECT_TRUE(Until([&] { return frame->moveSound != nullptr; }));
}

// A skin that breaks between the check and the load (or is loaded without
// one) leaves the view with every image and box it had.
TEST_F(SkinReloadSession, AFailedReloadKeepsTheSkinWhole) {
  Tap(SDL_SCANCODE_S);
  Frames(2);
  const DDOffScreenSurface* background = View().backgroundImage.get();
  const DDOffScreenSurface* block = View().blockImages[KindIndex(PieceKind::Block)].get();
  const Rect store = View().storeRect;
  skin.Write("layout.ini", Replaced("z=Skin\\z.bmp", "z=Skin\\gone.bmp"));
  EXPECT_TRUE(Failed(View().ReloadSkin()));
  EXPECT_EQ(View().loadFailure, "Skin/gone.bmp: missing");
  EXPECT_EQ(View().backgroundImage.get(), background);
  EXPECT_EQ(View().blockImages[KindIndex(PieceKind::Block)].get(), block);
  EXPECT_NE(View().blockImages[KindIndex(PieceKind::Z)], nullptr);
  EXPECT_EQ(View().storeRect, store);
  Frames(2);
  EXPECT_TRUE(Game().running);

  skin.Write("layout.ini", Replaced("[store]\r\nx=100\r\n", "[store]\r\nx=110\r\n"));
  EXPECT_EQ(View().ReloadSkin(), S_OK);
  EXPECT_EQ(View().storeRect.left, 110);
  EXPECT_NE(View().backgroundImage.get(), background) << "made anew";
}

// The watch sleeps until a file changes: a still screen stays still.
TEST_F(SkinReloadSession, AStillScreenKeepsItsQuietWhileWatched) {
  Frames(5);
  ASSERT_NE(frame->SkinWatching(), nullptr);
  ASSERT_EQ(frame->WantsToWait(), 1);
  const std::uint64_t wakeups = frame->SkinWatching()->Wakeups();
  const int shown = seam->FramesShown();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  platform::MSG msg{};
  EXPECT_FALSE(platform::PeekMessage(&msg)) << "nothing came for the window";
  EXPECT_EQ(frame->SkinWatching()->Wakeups(), wakeups) << "the watch's thread slept through";
  EXPECT_EQ(frame->WantsToWait(), 1);
  EXPECT_EQ(seam->FramesShown(), shown);
  // A file of the folder that is not the skin's wakes the thread, but not
  // the game.
  skin.Write("notes.txt", "colours to try");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(platform::PeekMessage(&msg));
  EXPECT_EQ(frame->WantsToWait(), 1);
}

}  // namespace
}  // namespace integration
