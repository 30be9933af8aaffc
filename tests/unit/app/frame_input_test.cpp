// The real main frame with its keyboard, sounds and music: when keys are
// read at all, how many a frame takes, which of the frame's sounds each
// key makes, what becomes of the music, and where a loss of activation
// leaves the still screens.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "main_frame_fixture.h"
#include "platform/input/dik_codes.h"
#include "platform/window/window.h"
#include "support/surface_pixels.h"
#include "support/test_sounds.h"

namespace shelltest {
namespace {

using namespace platform;

class FrameInputTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    ASSERT_NE(frame->CreateMainWindow(), nullptr);
    Focus(true);
  }

  // A game whose piece stands upright in well column `column`, row 5, and
  // does not fall while the clock stands still.
  void Playing(std::int32_t column = 0) {
    frame->StartNewGame();
    GameState& game = frame->gameState;
    game.currentKind = PieceKind::Line;
    game.rotation = 1;  // box column 1
    game.column = column - 1;
    game.y = 5.0;
    game.startTick = TickCount();
    frame->RunFrame();
  }
  std::int32_t Column() const { return frame->gameState.column + 1; }

  static bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // The last frame shown, one pixel (0xRRGGBB).
  std::uint32_t Shown(int x, int y) const { return test_support::ShownAt(*seam, x, y); }
};

// The device buffers while the window is active, but the frame reads it
// only while one of its windows has the keyboard focus.
TEST_F(FrameInputTest, NoKeyIsReadWhileNoWindowHasTheFocus) {
  Playing(4);
  SetFocus(nullptr);
  ASSERT_EQ(GetFocus(), nullptr);
  Tap(SDL_SCANCODE_RIGHT);
  Drain();
  frame->RunFrame();
  EXPECT_EQ(Column(), 4);
  SetFocus(frame->hwnd);
  frame->RunFrame();
  EXPECT_EQ(Column(), 5) << "the key waited in the device";
}

// A frame whose read fails runs no auto-repeat, however long the key has
// been held; the first good read repeats it again.
TEST_F(FrameInputTest, AFailedReadSkipsTheAutoRepeat) {
  Playing(8);
  Key(SDL_SCANCODE_LEFT, true);
  frame->RunFrame();
  ASSERT_EQ(Column(), 7);
  frame->keyboard.Activate(true);  // unacquired: every read fails
  for (int i = 0; i < 10; ++i) {
    clock.AdvanceMilliseconds(100);
    frame->gameState.startTick = TickCount();
    frame->RunFrame();
  }
  EXPECT_EQ(Column(), 7);
  frame->keyboard.Activate(false);
  frame->RunFrame();
  EXPECT_EQ(Column(), 6) << "held for a second: it repeats";
}

// A frame reads at most 16 events and the device keeps no more: the rest
// are lost, and a key whose release was lost stays down.
TEST_F(FrameInputTest, AFrameTakesSixteenEventsAndTheRestAreLost) {
  Playing(0);
  for (int i = 0; i < 10; ++i) Tap(SDL_SCANCODE_RIGHT);
  frame->RunFrame();
  EXPECT_EQ(Column(), 8) << "eight presses among the first sixteen events";
  frame->RunFrame();
  EXPECT_EQ(Column(), 8);

  Playing(0);
  for (int i = 0; i < 7; ++i) Tap(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_B, true);      // the 15th event; no role in play
  Key(SDL_SCANCODE_LEFT, true);   // the 16th
  Key(SDL_SCANCODE_LEFT, false);  // lost
  Key(SDL_SCANCODE_B, false);     // lost
  frame->RunFrame();
  EXPECT_EQ(Column(), 6);
  EXPECT_EQ(frame->keyboard.keyState[DIK_LEFT], 0x80);
  EXPECT_EQ(frame->keyboard.keyState[DIK_B], 0x80);
}

// Losing the activation on a still screen gives the title (screen 2), and
// gaining it the plain title: the game-over and options screens are gone.
TEST_F(FrameInputTest, ActivationLostOnAStillScreenReturnsToTheTitle) {
  const std::int32_t screens[] = {kGameOverScreen, kOptionsScreen, kTitleScreen};
  for (std::int32_t screen : screens) {
    frame->SetMenuScreen(screen);
    for (int i = 0; i < 3; ++i) frame->RunFrame();
    Focus(false);
    EXPECT_EQ(frame->view.menuScreen, kTitleScreenInactive) << screen;
    EXPECT_FLOAT_EQ(frame->musicPlayer.GetVolume(), 90.0f) << screen;
    Focus(true);
    EXPECT_EQ(frame->view.menuScreen, kTitleScreen) << screen;
    EXPECT_FLOAT_EQ(frame->musicPlayer.GetVolume(), 100.0f) << screen;
    frame->RunFrame();
    EXPECT_EQ(Shown(5, 590), 0u) << screen << ": the title's black, not the screen before";
  }
}

// Each key's sound, from the frame's own three.
TEST_F(FrameInputTest, EachKeyMakesItsOwnSound) {
  test_support::TestSounds sounds;
  const struct {
    const char* what;
    std::int32_t screen;  // -1: in play, -2: paused
    SDL_Scancode key;
    const char* sound;  // nullptr: none
  } cases[] = {
      {"turn A", -1, SDL_SCANCODE_A, "rotate"},
      {"turn S", -1, SDL_SCANCODE_S, "rotate"},
      {"left", -1, SDL_SCANCODE_LEFT, "move"},
      {"right", -1, SDL_SCANCODE_RIGHT, "move"},
      {"soft drop", -1, SDL_SCANCODE_DOWN, "move"},
      {"hard drop", -1, SDL_SCANCODE_UP, nullptr},
      {"store", -1, SDL_SCANCODE_SPACE, nullptr},
      {"pause", -1, SDL_SCANCODE_P, "state"},
      {"continue", -2, SDL_SCANCODE_C, "state"},
      {"quit", -2, SDL_SCANCODE_Q, "state"},
      {"other key paused", -2, SDL_SCANCODE_A, nullptr},
      {"start", kTitleScreen, SDL_SCANCODE_S, "state"},
      {"options", kGameOverScreen, SDL_SCANCODE_O, "state"},
      {"back from options", kOptionsScreen, SDL_SCANCODE_Z, "state"},
      {"other key on the title", kTitleScreen, SDL_SCANCODE_A, nullptr},
  };
  for (const auto& c : cases) {
    if (c.screen < 0) {
      Playing(4);
      if (c.screen == -2) frame->PauseGame();
    } else {
      frame->StopGame();
      frame->SetMenuScreen(c.screen);
    }
    frame->rotateSound = sounds.Make(5);
    frame->moveSound = sounds.Make(10);
    frame->stateSound = sounds.Make(4);
    ASSERT_TRUE(frame->rotateSound && frame->moveSound && frame->stateSound);
    Tap(c.key);
    frame->RunFrame();
    const std::string want = c.sound ? c.sound : "";
    EXPECT_EQ(test_support::TestSounds::Playing(*frame->rotateSound), want == "rotate") << c.what;
    EXPECT_EQ(test_support::TestSounds::Playing(*frame->moveSound), want == "move") << c.what;
    EXPECT_EQ(test_support::TestSounds::Playing(*frame->stateSound), want == "state") << c.what;
  }
}

// The music starts with a game, keeps its place through a pause at a
// lower level, and is stopped and put back to its beginning when the game
// is left or the options are shown.
TEST_F(FrameInputTest, TheMusicStopsAndRewindsWhereTheGameIsLeft) {
  CMusicPlayer& music = frame->musicPlayer;
  const auto playedAWhile = [&] { return music.Running() && music.Position() > 0.05; };
  const struct {
    const char* what;
    bool gameOver;                   // the game ends first; the music plays on
    std::vector<SDL_Scancode> keys;  // after S has started a game
    bool rewound;
  } cases[] = {
      {"quit from the pause", false, {SDL_SCANCODE_P, SDL_SCANCODE_Q}, true},
      {"options after a game over", true, {SDL_SCANCODE_O}, true},
      {"pause keeps the place", false, {SDL_SCANCODE_P}, false},
  };
  for (const auto& c : cases) {
    frame->StopGame();
    Tap(SDL_SCANCODE_S);
    frame->RunFrame();
    ASSERT_TRUE(frame->gameState.running) << c.what;
    EXPECT_FLOAT_EQ(music.GetVolume(), 100.0f) << c.what;
    ASSERT_TRUE(WaitFor(playedAWhile)) << c.what;
    if (c.gameOver) {
      frame->gameState.running = false;
      frame->SetMenuScreen(kGameOverScreen);
      frame->RunFrame();
      EXPECT_TRUE(music.Running()) << c.what;
    }
    for (SDL_Scancode key : c.keys) {
      Tap(key);
      frame->RunFrame();
    }
    if (c.rewound) {
      EXPECT_FALSE(music.Running()) << c.what;
      EXPECT_LT(music.Position(), 0.03) << c.what;
    } else {
      EXPECT_TRUE(music.Running()) << c.what;
      EXPECT_GT(music.Position(), 0.05) << c.what;
      EXPECT_FLOAT_EQ(music.GetVolume(), 90.0f) << c.what;
    }
  }
}

}  // namespace
}  // namespace shelltest
