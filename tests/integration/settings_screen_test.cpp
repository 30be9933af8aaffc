// The settings screen through the real loop: opened over the title and
// the pause, changed with the keys and a pad, each change applied and
// written into the player's own settings.ini at once, and gone without a
// trace when left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/volume_percent.h"
#include "game_session.h"
#include "temp_folder.h"
#include "virtual_pad.h"

namespace integration {
namespace {

namespace fs = std::filesystem;
using inputtest::VirtualPad;

// A player's file: comments, blank lines, a setting of every kind.
constexpr const char* kPlayersFile =
    "; mine, by hand\n"
    "[sound]\n"
    "music = 70\n"
    "\n"
    "; quiet effects\n"
    "effects = 40\n"
    "[keys]\n"
    "# the bar stores\n"
    "store = Space\n";

// The tests steer by the rows the view shows, counting key presses from the row chosen, and check
// each change three ways: in the running game, in the pixels shown and in the bytes of the file.
class SettingsSession : public GameSession {
 protected:
  void BeforeWindow() override {
    folder.Write("config/morvelan/settings.ini", kPlayersFile);
    frame->options.settingsFile = SettingsFile();
  }
  fs::path SettingsFile() const { return folder.Path() / "config" / "morvelan" / "settings.ini"; }
  // Read from the disk at each call, so a check sees what was written and not what the settings
  // hold in memory.
  std::string SettingsText() const { return paths_test::ReadBytes(SettingsFile()); }

  // The top left 800 x 600 pixels, row by row. That is the whole picture only while the window
  // shows it at its own size, so the tests with the larger window look at single points instead.
  std::vector<std::uint32_t> Picture() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) pixels.push_back(Shown(x, y));
    }
    return pixels;
  }
  // The right and bottom edges are left out: 112, 134, 460, 156 covers 348 x 22 pixels. Text shows
  // as pixels that differ from the plain colour behind it.
  int PixelsUnlike(std::uint32_t colour, int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += Shown(x, y) != colour;
    }
    return count;
  }
  // Downs from the row chosen to the row of `label` (the `later`-th of that label).
  int RowsTo(const std::string& label, int later = 0) const {
    const auto& rows = frame->view.settingsShown.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The count goes down only on a row whose label matches, since && stops before it otherwise.
      // With `later` at 1 the first match is passed over and the second one taken.
      if (rows[i].label == label && later-- == 0) {
        int downs = 0;
        // Headings cost no key press, as the choice skips them. From row 2 to row 5 with a heading
        // at 4, rows 3, 4 and 5 are looked at and the answer is 2. A row above the chosen one
        // gives 0, so the tests look at ChosenLabel() where the row matters.
        for (std::size_t j = frame->view.settingsShown.chosen; j < i; ++j)
          downs += !rows[j + 1].heading;
        return downs;
      }
    }
    // An ASSERT cannot be used in a function that returns a value: the test is marked as failed
    // and goes on with 0 presses.
    ADD_FAILURE() << "no row " << label;
    return 0;
  }
  void Down(int times) {
    for (int i = 0; i < times; ++i) Tap(SDL_SCANCODE_DOWN);
  }
  std::string ChosenLabel() const {
    const SettingsShown& shown = frame->view.settingsShown;
    return shown.rows.at(shown.chosen).label;
  }

  paths_test::TempFolder folder;
};

TEST_F(SettingsSession, ChangesApplyAtOnceAreSavedAndLeaveNoTrace) {
  Frames(3);
  // Taken before the screen opens, to be compared pixel by pixel once it has closed.
  const std::vector<std::uint32_t> title = Picture();
  Tap(SDL_SCANCODE_T);
  ASSERT_EQ(View().menuScreen, kSettingsScreen);
  Frames(3);
  ASSERT_NE(View().settingsImage, nullptr) << "the default skin has its picture";
  // A point of the picture that serves as the plain panel colour; the checks below count text as
  // whatever differs from it.
  const std::uint32_t panel = ImagePixel(View().settingsImage.get(), 400, 338);
  EXPECT_EQ(Shown(20, 300), ImagePixel(View().settingsImage.get(), 20, 300));
  EXPECT_GT(PixelsUnlike(panel, 112, 134, 460, 156), 50) << "MUSIC VOLUME, chosen";
  EXPECT_NE(Shown(60, 145), panel) << "the chosen row's bar";

  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(frame->playerSettings.Current().musicVolume, 75);
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), LevelFromPlayerVolume(75), 0.01);
  // The whole file is compared, so a lost comment, blank line or other setting fails here as well
  // as a wrong number.
  EXPECT_EQ(SettingsText(),
            "; mine, by hand\n[sound]\nmusic = 75\n\n; quiet effects\neffects = 40\n[keys]\n"
            "# the bar stores\nstore = Space\n");

  Down(RowsTo("MOVE LEFT"));
  ASSERT_EQ(ChosenLabel(), "MOVE LEFT");
  Tap(SDL_SCANCODE_RETURN);
  Frames(1);
  EXPECT_EQ(View().settingsShown.message, "PRESS THE NEW KEY (ESCAPE: KEEP THIS ONE)");
  Tap(SDL_SCANCODE_J);
  EXPECT_EQ(frame->keyboard.keyBindings[KeyMoveLeft], platform::DIK_J) << "in force at once";
  // The file had no line for this key, so one is added at the end of its section, below the
  // player's own.
  EXPECT_NE(SettingsText().find("store = Space\nleft = J\n"), std::string::npos) << SettingsText();

  // J again, for the move to the right: it moves left already.
  Down(1);
  Tap(SDL_SCANCODE_RETURN);
  Tap(SDL_SCANCODE_J);
  Frames(3);
  EXPECT_EQ(frame->keyboard.keyBindings[KeyMoveRight], platform::DIK_RIGHT);
  EXPECT_EQ(View().settingsShown.message, "J IS MOVE LEFT ALREADY: NOT CHANGED");
  EXPECT_GT(PixelsUnlike(panel, 60, 526, 740, 546), 100) << "said on the screen";
  EXPECT_EQ(SettingsText().find("right ="), std::string::npos) << "nothing saved";

  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(View().menuScreen, kTitleScreen);
  Frames(3);
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would print the pixels of both pictures on a
  // failure.
  EXPECT_TRUE(Picture() == title) << "the title whole again";

  // The new key plays; the old one no longer moves.
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(Game().running);
  PlacePiece(PieceKind::Block, 4, 2.0);
  // Without a speed the piece does not fall during the taps, so only the keys can change its
  // place: J takes it from column 4 to 3, and the left arrow must leave it there.
  Game().speed = 0.0;
  Tap(SDL_SCANCODE_J);
  EXPECT_EQ(Game().column, 3);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Game().column, 3);
}

TEST_F(SettingsSession, OverThePauseTheGameStaysPaused) {
  Tap(SDL_SCANCODE_S);
  Tap(SDL_SCANCODE_P);
  ASSERT_TRUE(Game().paused);
  Frames(3);
  const std::vector<std::uint32_t> paused = Picture();
  Tap(SDL_SCANCODE_T);
  ASSERT_EQ(View().menuScreen, kSettingsScreen);
  // The window loses the focus and gets it back: still the settings.
  Focus(false);
  Focus(true);
  EXPECT_EQ(View().menuScreen, kSettingsScreen);
  EXPECT_TRUE(Game().paused);
  Down(RowsTo("BACK TO DEFAULTS"));
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(frame->playerSettings.Current().musicVolume, 100);
  EXPECT_EQ(frame->playerSettings.Current().effectsVolume, 100);
  // Both numbers are replaced where they stand, with the player's comment still between them.
  EXPECT_NE(SettingsText().find("music = 100\n\n; quiet effects\neffects = 100\n"),
            std::string::npos)
      << SettingsText();
  Tap(SDL_SCANCODE_T);
  EXPECT_EQ(View().menuScreen, kTitleScreenInactive) << "the pause again";
  EXPECT_TRUE(Game().paused);
  Frames(3);
  EXPECT_TRUE(Picture() == paused) << "the pause screen whole again";
  Tap(SDL_SCANCODE_C);
  EXPECT_FALSE(Game().paused);
}

TEST_F(SettingsSession, TheScalingChosenReachesTheDisplay) {
  // 1700 x 1412: by its size, the largest fit smooth; sharp, twice the
  // picture between bars on every side.
  ASSERT_TRUE(platform::SetWindowPos(frame->hwnd, nullptr, 0, 0, 1700, 1412,
                                     platform::SWP_NOMOVE | platform::SWP_NOZORDER));
  Tap(SDL_SCANCODE_T);
  Frames(3);
  ASSERT_EQ(seam->LastFrame()->w, 1700);
  EXPECT_NE(Shown(20, 700), 0u) << "the picture reaches the sides";
  Down(RowsTo("SCALING"));
  Tap(SDL_SCANCODE_RIGHT);
  Frames(3);
  EXPECT_EQ(frame->playerSettings.Current().scaling, Settings::kScalingSharp);
  EXPECT_EQ(Shown(20, 700), 0u) << "a bar beside the doubled picture";
  EXPECT_EQ(Shown(700, 50), 0u) << "and above it";
  // Twice the picture is 1600 x 1200, which leaves bars of (1700 - 1600) / 2 = 50 at the sides and
  // (1412 - 1200) / 2 = 106 above and below. The picture's point 20, 300 is therefore found at 90,
  // 706.
  EXPECT_EQ(Shown(50 + 2 * 20, 106 + 2 * 300), ImagePixel(View().settingsImage.get(), 20, 300));
  EXPECT_NE(SettingsText().find("scaling = sharp\n"), std::string::npos) << SettingsText();
}

class SharpFromTheStart : public SettingsSession {
 protected:
  // Does not call the base's version: this file holds the scaling alone, and no key is pressed to
  // choose it.
  void BeforeWindow() override {
    folder.Write("config/morvelan/settings.ini", "[display]\nscaling = sharp\n");
    frame->options.settingsFile = SettingsFile();
  }
};

TEST_F(SharpFromTheStart, TheFilesScalingHoldsFromTheFirstFrame) {
  ASSERT_TRUE(platform::SetWindowPos(frame->hwnd, nullptr, 0, 0, 1700, 1412,
                                     platform::SWP_NOMOVE | platform::SWP_NOZORDER));
  Frames(3);
  ASSERT_EQ(seam->LastFrame()->w, 1700);
  EXPECT_EQ(Shown(20, 387), 0u) << "a bar beside the doubled title";
  EXPECT_EQ(Shown(50 + 2 * 20, 106 + 2 * 150), ImagePixel(View().titleImage.get(), 20, 150));
}

TEST_F(SettingsSession, APadMovesThroughItAndBindsItsButtons) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  Frames(2);
  // Press and release get a frame each, so that the loop sees the button down before it is up
  // again.
  const auto push = [&](SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frames(1);
    pad.Button(button, false);
    Frames(1);
  };
  push(SDL_CONTROLLER_BUTTON_X);
  ASSERT_EQ(View().menuScreen, kSettingsScreen);
  push(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(frame->playerSettings.Current().musicVolume, 65);
  // The label appears twice, and the second row is the pad's. The count is taken once before the
  // loop, because RowsTo measures from the chosen row, which moves with each push.
  const int downs = RowsTo("TURN CLOCKWISE", 1);
  for (int i = 0; i < downs; ++i) push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(ChosenLabel(), "TURN CLOCKWISE");
  push(SDL_CONTROLLER_BUTTON_A);
  push(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_NE(SettingsText().find("[pad]\nturn_clockwise = Y\n"), std::string::npos)
      << SettingsText();
  push(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(View().menuScreen, kTitleScreen);

  push(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Game().running);
  PlacePiece(PieceKind::T, 3, 2.0);
  Game().speed = 0.0;
  push(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Game().rotation, 0) << "A no longer turns";
  push(SDL_CONTROLLER_BUTTON_Y);
  // Rotations count down as the piece turns clockwise, so one turn from 0 gives 3.
  EXPECT_EQ(Game().rotation, 3) << "Y does";
}

// A skin without a picture for the screen, or with one that does not load,
// gets it drawn: the background, a panel of the score box's colour.
struct SkinCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* settingsLine;  // in place of the built one; "" for none
};

class SkinWithoutPicture : public SettingsSession, public ::testing::WithParamInterface<SkinCase> {
 protected:
  // The base still supplies the settings file; only the skin is changed here.
  void BeforeWindow() override {
    SettingsSession::BeforeWindow();
    std::string layout = paths_test::ReadBytes(fs::path(MORVELAN_RUNTIME_DIR) / "layout.ini");
    // Must match the built layout byte for byte, with its carriage return, or the search below
    // finds nothing.
    const std::string built = "settings=Skin\\settings.bmp\r\n";
    const std::size_t at = layout.find(built);
    // Leaves this function before replace(), which would throw if given npos.
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, built.size(), GetParam().settingsLine);
    skin.Write("layout.ini", layout);
    // Has the first two letters of a bitmap and nothing valid after them, for the case where the
    // file exists but does not load. It lies outside Skin, which is a link to the built folder, so
    // nothing is written into that.
    skin.Write("Broken/settings.bmp", "BM not really a bitmap");
    fs::create_directory_symlink(fs::path(MORVELAN_RUNTIME_DIR) / "Skin", skin.Path() / "Skin");
    frame->options.skinFolder = paths_test::Wide(skin.Path());
  }
  paths_test::TempFolder skin;
};

TEST_P(SkinWithoutPicture, GetsTheScreenDrawn) {
  Tap(SDL_SCANCODE_T);
  Frames(3);
  ASSERT_EQ(View().menuScreen, kSettingsScreen);
  EXPECT_EQ(View().settingsImage, nullptr);
  const Rect& box = View().scoreRect;
  // The middle of the score box in the background gives the colour expected of the drawn panel.
  const std::uint32_t panel = ImagePixel(View().backgroundImage.get(), (box.left + box.right) / 2,
                                         (box.top + box.bottom) / 2);
  EXPECT_EQ(Shown(50, 20), panel) << "the panel, up around the title";
  EXPECT_EQ(Shown(20, 300), ImagePixel(View().backgroundImage.get(), 20, 300));
  EXPECT_GT(PixelsUnlike(panel, 300, 30, 500, 62), 50) << "the title written";
  EXPECT_GT(PixelsUnlike(panel, 112, 134, 460, 156), 50) << "the rows";
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(View().menuScreen, kTitleScreen);
}

// Two cases name no picture, by a missing line or an empty value, and two name one that cannot be
// loaded; all four must end in the same drawn screen.
INSTANTIATE_TEST_SUITE_P(
    Skins, SkinWithoutPicture,
    ::testing::Values(SkinCase{"NoKey", ""}, SkinCase{"EmptyKey", "settings=\r\n"},
                      SkinCase{"Missing", "settings=Skin\\none.bmp\r\n"},
                      SkinCase{"NotABitmap", "settings=Broken\\settings.bmp\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace integration
