// A controller through the real loop: SDL's virtual joystick plugged in
// while the game runs, its buttons pumped with the window's messages.
#include <gtest/gtest.h>

#include "game_session.h"
#include "virtual_pad.h"

namespace integration {
namespace {

using inputtest::VirtualPad;

class GamepadSession : public GameSession {
 protected:
  // A press and its release, each seen by a frame of its own: SDL reads
  // the virtual pad's state once per pump.
  void Push(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frames(1);
    pad.Button(button, false);
    Frames(1);
  }
};

TEST_F(GamepadSession, APadPluggedInPlaysAWholeRound) {
  ASSERT_TRUE(frame->gamepad.HasGamepads());
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  Frames(2);

  Push(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Game().running) << "Start begins a game";
  PlacePiece(PieceKind::Block, 3, 2.0);
  Game().speed = 0.0;  // hold it in the air
  driver.msPerFrame = 10;
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Frames(1);
  EXPECT_EQ(Game().column, 2) << "the press";
  Frames(19);
  EXPECT_EQ(Game().column, 2) << "held 190 ms";
  Frames(2);
  EXPECT_EQ(Game().column, 1) << "the first repeat, after 200 ms";
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Frames(20);
  EXPECT_EQ(Game().column, 1);

  Push(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Game().rotation, 3) << "A turns clockwise";
  Push(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Game().paused);
  Push(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_FALSE(Game().paused) << "and continues";
  Push(pad, SDL_CONTROLLER_BUTTON_START);
  Push(pad, SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_FALSE(Game().running) << "Back quits to the title from the pause";
  EXPECT_EQ(View().menuScreen, kTitleScreen);
}

TEST_F(GamepadSession, PadsComeAndGoAndNeedTheFocus) {
  {
    VirtualPad first;
    ASSERT_TRUE(first.Attached());
    Frames(2);
    Push(first, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Game().running);
    PlacePiece(PieceKind::Block, 3, 2.0);
    Game().speed = 0.0;
    driver.msPerFrame = 10;
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frames(1);
    ASSERT_EQ(Game().column, 2);
    first.Unplug();  // held as it goes
    Frames(40);
    EXPECT_EQ(Game().column, 2) << "nothing stays held once the pad is gone";
  }
  Tap(SDL_SCANCODE_P);
  Tap(SDL_SCANCODE_Q);
  ASSERT_FALSE(Game().running);

  VirtualPad second;
  ASSERT_TRUE(second.Attached());
  Frames(2);
  Focus(false);
  Push(second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Game().running) << "a window in the background hears no pad";
  Focus(true);
  Push(second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Game().running) << "the second pad, once the window is back";
}

}  // namespace
}  // namespace integration
