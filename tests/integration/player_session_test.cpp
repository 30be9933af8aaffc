// The player's own files through the real loop: a game played to its end
// enters the best scores and their screen shows it; the volume keys write
// the settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/volume_percent.h"
#include "game_session.h"
#include "scores/score_file.h"
#include "temp_folder.h"

namespace integration {
namespace {

namespace fs = std::filesystem;

// Sends the game's score and settings files into a temporary folder, plays through the real loop
// by key taps, then checks three things: what is on disk, the levels the sounds report and the
// pixels of the shown frame. All set-up happens in BeforeWindow, when the frame exists but its
// window does not, since the options have to be in place before the start reads them. Derived
// fixtures build on that hook: one writes a settings file for the start to find, one lays
// command-line options over it, and the skin fixtures fill a skin folder instead.
class PlayerSession : public GameSession {
 protected:
  void BeforeWindow() override {
    frame->options.scoresFile = ScoresFile();
    frame->options.settingsFile = SettingsFile();
  }
  // Neither this folder nor the settings' one is made here, so a save that succeeds has also
  // created its folders.
  fs::path ScoresFile() const { return folder.Path() / "data" / "morvelan" / "scores"; }
  fs::path SettingsFile() const { return folder.Path() / "config" / "morvelan" / "settings.ini"; }

  // Pixels of the shown frame in a box that differ from `colour`.
  int PixelsUnlike(std::uint32_t colour, int left, int top, int right, int bottom) const {
    // Right and bottom are exclusive: 56, 146, 744, 178 covers 688 by 32 pixels. Each comparison
    // adds 0 or 1.
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += Shown(x, y) != colour;
    }
    return count;
  }

  // googletest builds a new fixture object for each test, so no scores or settings carry over from
  // one to the next.
  paths_test::TempFolder folder;
};

TEST_F(PlayerSession, AFinishedGameEntersTheScores) {
  Tap(SDL_SCANCODE_S);
  // One full row first: the game's score and rows are 1 and 1.
  for (int column = 4; column < WellColumns; ++column)
    FillCell(column, 19, CellKindOf(PieceKind::T));
  // The flat line covers columns 0 to 3, just the gap left in row 19, so the hard drop completes
  // one row.
  PlacePiece(PieceKind::Line, 0, 0.0);
  Frames(1);
  Tap(SDL_SCANCODE_UP);
  ASSERT_TRUE(FramesUntil([&] { return Game().rowsCleared == 1; }, 60));
  // The clear's animation has to end before the game is brought to its end.
  ASSERT_TRUE(FramesUntil([&] { return View().animations.empty(); }, 600));
  ASSERT_TRUE(EndTheGame());

  // Parsed from the bytes on disk, not taken from the table in memory, so this proves the save
  // itself.
  const ParsedScores saved = ParseScores(paths_test::ReadBytes(ScoresFile()));
  ASSERT_EQ(saved.status, ParsedScores::Good);
  ASSERT_EQ(saved.table.Entries().size(), 1u);
  EXPECT_EQ(saved.table.Entries()[0].score, 1);
  EXPECT_EQ(saved.table.Entries()[0].rows, 1u);
  EXPECT_EQ(saved.table.Entries()[0].date, LocalDate(std::time(nullptr)));
  EXPECT_EQ(frame->bestScores->LastEntry(), 0u);
}

TEST_F(PlayerSession, HShowsTheScoresAnyKeyGoesBack) {
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(EndTheGame());
  Frames(5);
  // Counted before the tap, so that frames shown while the key is handled are among the three. The
  // five frames before it let the game-over screen come to rest.
  const int shown = seam->FramesShown();

  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  Frames(10);
  EXPECT_EQ(seam->FramesShown(), shown + 3) << "a still screen: drawn three times";
  // One pixel stands for the whole paper: the text boxes below are compared with this single
  // colour, which works only while the paper is flat there. Rows of the table lie 38 pixels apart,
  // the first from y 146 and the second from 184.
  const std::uint32_t paper = ImagePixel(View().bestScoresImage.get(), 50, 100);
  EXPECT_EQ(Shown(50, 100), paper) << "the table on the paper of the skin's picture";
  EXPECT_EQ(Shown(10, 300), ImagePixel(View().backgroundImage.get(), 10, 300))
      << "the game-over background around it";
  EXPECT_GT(PixelsUnlike(paper, 56, 146, 744, 178), 100) << "the first entry's text";
  EXPECT_EQ(PixelsUnlike(paper, 56, 184, 744, 216), 0) << "no second entry";

  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(View().menuScreen, kGameOverScreen) << "back where it came from";
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(Game().running);
  // Quitting goes through the pause. It leaves the table at the one entry of the finished game,
  // and the scores screen now has the title to go back to.
  Tap(SDL_SCANCODE_P);
  Tap(SDL_SCANCODE_Q);
  ASSERT_EQ(View().menuScreen, kTitleScreen);
  EXPECT_EQ(frame->bestScores->Table().Entries().size(), 1u) << "a game quit does not count";
  Tap(SDL_SCANCODE_H);
  EXPECT_EQ(View().menuScreen, kBestScoresScreen);
  Tap(SDL_SCANCODE_X);
  EXPECT_EQ(View().menuScreen, kTitleScreen) << "even the exit key only goes back";
  EXPECT_TRUE(frame->view.IsWindow());
}

TEST_F(PlayerSession, EmptyTableSaysSo) {
  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  Frames(3);
  const std::uint32_t panel = Shown(50, 100);
  EXPECT_EQ(PixelsUnlike(panel, 56, 146, 744, 178), 0) << "no first entry";
  EXPECT_GT(PixelsUnlike(panel, 56, 260, 744, 292), 100) << "the word that there is none";
  EXPECT_FALSE(fs::exists(ScoresFile())) << "nothing written by looking";
}

// A save that fails is said on the screen, where the hint was, until a
// later game saves it; the file then holds both games.
TEST_F(PlayerSession, AFailedSaveIsShownOnTheScoresScreen) {
  // The same path as the file written next: a plain file where the scores' folder belongs makes
  // the save fail with "not a directory".
  const fs::path block = ScoresFile().parent_path();
  folder.Write("data/morvelan", "a file where the folder goes");
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(EndTheGame());
  EXPECT_EQ(frame->bestScores->SaveTrouble(), "NOT SAVED: NOT A DIRECTORY");
  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  Frames(3);
  const std::uint32_t panel = Shown(50, 100);
  // One line of pixels through the middle of the message's band (y 530 to 562), kept to compare
  // with the hint once a save has worked.
  std::vector<std::uint32_t> troubled;
  for (int x = 70; x < 730; ++x) troubled.push_back(Shown(x, 546));
  EXPECT_GT(PixelsUnlike(panel, 56, 146, 744, 178), 100) << "the game is in the table";
  EXPECT_GT(PixelsUnlike(panel, 170, 530, 280, 562), 20) << "a line wider than the hint";

  // With the obstacle gone the next save can make the folder. The first game stayed in the table
  // in memory, so that save writes two entries.
  fs::remove(block);
  Tap(SDL_SCANCODE_SPACE);
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(EndTheGame());
  EXPECT_EQ(frame->bestScores->SaveTrouble(), "");
  EXPECT_EQ(ParseScores(paths_test::ReadBytes(ScoresFile())).table.Entries().size(), 2u);
  Tap(SDL_SCANCODE_H);
  Frames(3);
  EXPECT_EQ(PixelsUnlike(panel, 170, 530, 280, 562), 0) << "the hint alone again";
  std::vector<std::uint32_t> hint;
  for (int x = 70; x < 730; ++x) hint.push_back(Shown(x, 546));
  EXPECT_NE(troubled, hint);
}

TEST_F(PlayerSession, VolumeKeysWriteTheSettings) {
  EXPECT_FALSE(fs::exists(SettingsFile())) << "nothing is written before a change";
  EXPECT_FLOAT_EQ(frame->musicPlayer.GetVolume(), 100.0f);

  Tap(SDL_SCANCODE_MINUS);
  // The player's 90 is not the level itself: LevelFromPlayerVolume turns it into one, and the
  // effects' level is then converted to hundredths of a decibel.
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), LevelFromPlayerVolume(90), 0.01);
  std::int32_t level = 0;
  ASSERT_EQ(frame->rotateSound->Buffer(0)->GetVolume(&level), S_OK);
  EXPECT_EQ(level, PercentToHundredthsDb(LevelFromPlayerVolume(90)));
  // The frame and the view each hold sounds of their own, so a volume key has to reach both.
  ASSERT_NE(View().setPieceSound, nullptr);
  ASSERT_EQ(View().setPieceSound->Buffer(0)->GetVolume(&level), S_OK);
  EXPECT_EQ(level, PercentToHundredthsDb(LevelFromPlayerVolume(90)));
  std::string text = paths_test::ReadBytes(SettingsFile());
  // The newlines on both sides make this match a whole line; "music = 900" would not pass.
  EXPECT_NE(text.find("\nmusic = 90\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\neffects = 90\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nleft = Left\n"), std::string::npos) << "a whole file to edit: " << text;

  Tap(SDL_SCANCODE_S);
  Tap(SDL_SCANCODE_M);  // in play
  EXPECT_FLOAT_EQ(frame->musicPlayer.GetVolume(), 0.0f);
  EXPECT_NE(paths_test::ReadBytes(SettingsFile()).find("\nmusic_muted = yes\n"), std::string::npos);
  Tap(SDL_SCANCODE_N);
  ASSERT_EQ(frame->moveSound->Buffer(0)->GetVolume(&level), S_OK);
  // In hundredths of a decibel, -100 dB: silence.
  EXPECT_EQ(level, -10000);
  // Muting keeps the volume beneath it: the second M brings back 90, not 100.
  Tap(SDL_SCANCODE_M);
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), LevelFromPlayerVolume(90), 0.01);
  Tap(SDL_SCANCODE_P);
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), LevelFromPlayerVolume(90) - 10, 0.01)
      << "the pause still turns the music down";
  // The pause takes 10 off the level, not off the player's volume: back at 100 the level is 100 -
  // 10 = 90, while the file says 100. The effects, muted by N, stay muted when made louder.
  Tap(SDL_SCANCODE_EQUALS);
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), 90.0f, 0.01) << "and keeps it down when louder";
  text = paths_test::ReadBytes(SettingsFile());
  EXPECT_NE(text.find("\nmusic = 100\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nmusic_muted = no\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\neffects_muted = yes\n"), std::string::npos) << text;
}

// The settings read at the start: keys and levels, and a new display
// (Alt+F11) keeps the effects' level.
class SetUpPlayer : public PlayerSession {
 protected:
  void BeforeWindow() override {
    // First the base, which names the settings file; the text is then written to that same path,
    // before the start reads it.
    PlayerSession::BeforeWindow();
    folder.Write("config/morvelan/settings.ini",
                 "[sound]\nmusic = 50\neffects_muted = yes\n[display]\nfullscreen = yes\n"
                 "skin_megabytes = 1024\n"
                 "[keys]\nleft = J\nstart = Return\n");
  }
};

TEST_F(SetUpPlayer, SettingsApplyFromTheStart) {
  EXPECT_FALSE(View().windowed) << "full screen from the start";
  EXPECT_NEAR(frame->musicVolume, LevelFromPlayerVolume(50), 0.01);
  // Megabytes become bytes by a shift of 20: 1024 gives 1,073,741,824.
  EXPECT_EQ(View().skinMemoryBytes, std::uint64_t{1024} << 20);
  Tap(SDL_SCANCODE_S);
  EXPECT_FALSE(Game().running) << "S no longer starts";
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(Game().running);
  EXPECT_NEAR(frame->musicPlayer.GetVolume(), LevelFromPlayerVolume(50), 0.01);
  // A key in the file replaces the default one instead of joining it: J takes the piece from
  // column 3 to 2, and Left then leaves it there.
  PlacePiece(PieceKind::Block, 3, 2.0);
  Tap(SDL_SCANCODE_J);
  EXPECT_EQ(Game().column, 2);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Game().column, 2) << "Left is unbound now";

  std::int32_t level = 0;
  // The view's sounds are looked up afresh after the switch, as the mute must hold for those of
  // the new display.
  frame->ToggleDisplayMode();
  Frames(2);
  ASSERT_TRUE(View().windowed);
  ASSERT_NE(View().bangSound, nullptr);
  ASSERT_EQ(View().bangSound->Buffer(0)->GetVolume(&level), S_OK);
  EXPECT_EQ(level, -10000) << "the new display's effects are muted too";
}

class CommandLinePlayer : public SetUpPlayer {
 protected:
  void BeforeWindow() override {
    // The settings file still asks for full screen; the options set after it must win over it,
    // while its keys stay in force.
    SetUpPlayer::BeforeWindow();
    frame->options.fullScreen = false;  // --window
    frame->options.sound = false;       // --no-sound
  }
};

TEST_F(CommandLinePlayer, OverridesTheSettings) {
  EXPECT_TRUE(View().windowed);
  EXPECT_EQ(frame->rotateSound, nullptr);
  EXPECT_EQ(View().tumbleSound, nullptr);
  EXPECT_EQ(frame->musicPlayer.Play(), E_FAIL) << "no music loaded";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no sound device opened";
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(Game().running) << "the settings' keys still apply";
}

// --skin DIR: the skin's layout.ini and bitmaps; its own Sounds/ when it
// has one, else the game's, so a skin of pictures alone is not silent.
class SkinSession : public GameSession {
 protected:
  void BeforeWindow() override {
    const fs::path built = MORVELAN_RUNTIME_DIR;
    fs::copy(built / "layout.ini", skin.Path() / "layout.ini");
    fs::copy(built / "Skin", skin.Path() / "Skin", fs::copy_options::recursive);
    // A virtual call, which reaches the derived fixture's answer because this hook runs after
    // construction.
    if (WithSounds())
      fs::copy(built / "Sounds", skin.Path() / "Sounds", fs::copy_options::recursive);
    frame->options.skinFolder = platform::ToWide(skin.Path().string());
  }
  virtual bool WithSounds() const { return false; }
  std::wstring Music() {
    std::wstring name;
    frame->musicPlayer.GetFileName(&name);
    return name;
  }

  paths_test::TempFolder skin;
};

TEST_F(SkinSession, PicturesAlonePlayTheGamesSounds) {
  EXPECT_NE(frame->moveSound, nullptr);
  EXPECT_NE(View().setPieceSound, nullptr);
  // rfind from position 0 can match only at the very start, so this asks whether the music's path
  // begins with the game's own folder.
  EXPECT_EQ(Music().rfind(*platform::ToWide(MORVELAN_RUNTIME_DIR), 0), 0u) << Music().size();
}

class SkinWithSounds : public SkinSession {
 protected:
  bool WithSounds() const override { return true; }
};

TEST_F(SkinWithSounds, PlaysItsOwn) {
  EXPECT_NE(frame->moveSound, nullptr);
  EXPECT_NE(View().setPieceSound, nullptr);
  // The same prefix test, now against the skin's folder: its Sounds take precedence over the
  // game's.
  EXPECT_EQ(Music().rfind(*platform::ToWide(skin.Path().string()), 0), 0u);
}

}  // namespace
}  // namespace integration
