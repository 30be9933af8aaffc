// What the controller's buttons and stick do in each mode, and the repeat
// of held moves, over a real game state and the keyboard's handlers.
#include "flow/frame_gamepad.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "player_input_fixture.h"

namespace shelltest {
namespace {

using platform::PadAxis;
using platform::PadButton;
using platform::PadEvent;
using Calls = std::vector<std::string>;

// Builds controller events by hand, feeds them to a FrameGamepad and checks what they change: the
// piece in the real GameState, and the calls list of the recording actions. Menu, pause and
// settings presses run through one table of cases. The play tests call Play() first, then read
// column, rotation and y. A held move takes two steps, a press event with its time and then
// ApplyRepeat with a later one, so no test has to wait for real time to pass.
PadEvent Button(PadButton button, bool down, std::uint32_t time = 0, std::int32_t pad = 1) {
  return {down ? PadEvent::ButtonDown : PadEvent::ButtonUp, static_cast<std::uint8_t>(button), 0,
          pad, time};
}
// The value is the raw signed 16-bit position. In these tests negative is left on LeftX and up on
// LeftY.
PadEvent Stick(PadAxis axis, std::int16_t value, std::uint32_t time = 0, std::int32_t pad = 1) {
  return {PadEvent::AxisMotion, static_cast<std::uint8_t>(axis), value, pad, time};
}

class FrameGamepadTest : public PlayerInputTest {
 protected:
  // Built from the base fixture's members, which exist by then because a base class is constructed
  // first. It shares the keyboard, so a changed key binding reaches the pad too.
  FrameGamepad gamepad{game, actions, keyboard, ticks};
};

struct ButtonCase {
  const char* name;
  std::int32_t menuScreen;  // -1: paused play
  PadButton button;
  // Calls the press must make, in this order; the release must add none.
  Calls expected;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class PadButtonTest : public FrameGamepadTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PadButtonTest, DoesWhatItsKeyDoes) {
  const ButtonCase& c = GetParam();
  game.running = c.menuScreen == -1;
  // Stays set for the menu cases too, so a menu screen has to win over a leftover pause when no
  // game is running.
  game.paused = true;
  // Paused play has no screen of its own, so -1 is turned into the title, 1, and not passed on as
  // a screen number.
  actions.menuScreen = c.menuScreen < 0 ? 1 : c.menuScreen;
  gamepad.HandlePadEvent(Button(c.button, true));
  EXPECT_EQ(actions.calls, c.expected);
  // Emptied so that the next check sees only what the release does.
  actions.calls.clear();
  gamepad.HandlePadEvent(Button(c.button, false));
  EXPECT_EQ(actions.calls, Calls{});
}

// The settings cases expect the button's own code, 1 for B and 12 for d-pad down, and no state
// sound. Elsewhere a button with no role in the mode expects an empty list.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PadButtonTest,
    ::testing::Values(
        ButtonCase{"TitleStart", 1, PadButton::Start, {"new game", "music on", "state sound"}},
        ButtonCase{"GameOverStart", 3, PadButton::Start, {"new game", "music on", "state sound"}},
        ButtonCase{"TitleY", 2, PadButton::Y, {"scores", "state sound"}},
        ButtonCase{"TitleA", 1, PadButton::A, {}}, ButtonCase{"TitleBack", 1, PadButton::Back, {}},
        ButtonCase{"TitleDpad", 1, PadButton::DpadLeft, {}},
        ButtonCase{"OptionsAnyButton", 0, PadButton::A, {"menu 1", "state sound"}},
        ButtonCase{"OptionsDpad", 0, PadButton::DpadDown, {"menu 1", "state sound"}},
        ButtonCase{"ScoresAnyButton", 4, PadButton::B, {"leave scores", "state sound"}},
        ButtonCase{"PausedStart", -1, PadButton::Start, {"resume", "state sound"}},
        ButtonCase{"PausedBack", -1, PadButton::Back, {"stop", "state sound"}},
        ButtonCase{"PausedA", -1, PadButton::A, {}},
        ButtonCase{"TitleX", 1, PadButton::X, {"settings", "state sound"}},
        ButtonCase{"PausedX", -1, PadButton::X, {"settings", "state sound"}},
        // The settings screen takes every button and the d-pad.
        ButtonCase{"SettingsB", 5, PadButton::B, {"settings button 1"}},
        ButtonCase{"SettingsDpad", 5, PadButton::DpadDown, {"settings button 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameGamepadTest, OnTheSettingsScreenTheStickIsTheDpad) {
  game.running = false;
  actions.menuScreen = kSettingsScreen;
  gamepad.HandlePadEvent(Stick(PadAxis::LeftY, 30000));
  // Still past the push threshold, so this is the same push and sends no second button.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftY, 20000));
  gamepad.HandlePadEvent(Stick(PadAxis::LeftY, 0));
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, -30000));
  EXPECT_EQ(actions.calls, (Calls{"settings button 12", "settings button 13"}))
      << "once a push: down, then left";
}

TEST_F(FrameGamepadTest, ButtonsFollowTheirBindings) {
  const PadBindingTable defaults = DefaultPadButtons();
  std::vector<std::uint8_t> buttons(defaults.begin(), defaults.end());
  // Only two entries of the default table change, so the test also shows that the old buttons, A
  // and X, lose their roles.
  buttons[PadTurnClockwise] = static_cast<std::uint8_t>(PadButton::Y);
  buttons[PadSettings] = static_cast<std::uint8_t>(PadButton::LeftStick);
  UsePadButtons(buttons, gamepad);
  Play();
  gamepad.HandlePadEvent(Button(PadButton::A, true));
  EXPECT_EQ(game.rotation, 0) << "A is no longer a turn";
  gamepad.HandlePadEvent(Button(PadButton::Y, true));
  // Clockwise counts the index down and wraps: 0 goes to 3.
  EXPECT_EQ(game.rotation, 3) << "Y turns clockwise";
  game.running = false;
  // Drops the rotate sound left by the turn, so the list below holds only the menu's calls.
  actions.calls.clear();
  gamepad.HandlePadEvent(Button(PadButton::X, true));
  gamepad.HandlePadEvent(Button(PadButton::LeftStick, true));
  EXPECT_EQ(actions.calls, (Calls{"settings", "state sound"}));
}

TEST_F(FrameGamepadTest, InPlayButtonsTurnStoreAndPause) {
  Play();
  gamepad.HandlePadEvent(Button(PadButton::A, true));
  EXPECT_EQ(game.rotation, 3) << "A: a quarter turn clockwise";
  gamepad.HandlePadEvent(Button(PadButton::B, true));
  // A second down event with no up between them turns again: 3 to 0, then 0 to 1.
  gamepad.HandlePadEvent(Button(PadButton::B, true));
  EXPECT_EQ(game.rotation, 1) << "B: counterclockwise";
  gamepad.HandlePadEvent(Button(PadButton::LeftShoulder, true));
  gamepad.HandlePadEvent(Button(PadButton::RightShoulder, true));
  // Back has no role in play: the list below goes from the second store straight to the pause.
  gamepad.HandlePadEvent(Button(PadButton::Back, true));
  gamepad.HandlePadEvent(Button(PadButton::Start, true));
  EXPECT_EQ(actions.calls, (Calls{"rotate sound", "rotate sound", "rotate sound", "store", "store",
                                  "pause", "state sound"}));
}

TEST_F(FrameGamepadTest, DpadAndStickMoveAndDrop) {
  Play();
  gamepad.HandlePadEvent(Button(PadButton::DpadLeft, true));
  EXPECT_EQ(game.column, 2);
  gamepad.HandlePadEvent(Button(PadButton::DpadLeft, false));
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 20000));
  EXPECT_EQ(game.column, 3);
  // Below the push threshold of 16384 but above the release one, which lies between 11000 and
  // 14000. The stick counts as held, so going on to 32767 is no new push.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 14000));
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 32767));
  EXPECT_EQ(game.column, 3) << "between the thresholds the stick stays pushed";
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 11000));
  // Exactly 16384 already counts as a push.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 16384));
  EXPECT_EQ(game.column, 4) << "let go below the lower one, pushed again";
  // One event lets go of right and pushes left, with no reading at the centre between them.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, -16384));
  EXPECT_EQ(game.column, 3) << "straight across to the other side";
  gamepad.HandlePadEvent(Stick(PadAxis::RightX, 32767));
  EXPECT_EQ(game.column, 3) << "the right stick does nothing";

  gamepad.HandlePadEvent(Button(PadButton::DpadDown, true));
  EXPECT_DOUBLE_EQ(game.y, 1.0);
  gamepad.HandlePadEvent(Stick(PadAxis::LeftY, -30000));
  EXPECT_DOUBLE_EQ(game.y, game.LandingRow()) << "up: the hard drop";
  // Five sounds for six moves: left, right, right, left and the soft drop. The hard drop is
  // silent.
  EXPECT_EQ(actions.calls,
            (Calls{"move sound", "move sound", "move sound", "move sound", "move sound"}));
}

TEST_F(FrameGamepadTest, HeldMovesRepeatLikeKeys) {
  Play();
  game.column = 0;  // room for the repeats
  gamepad.HandlePadEvent(Button(PadButton::DpadRight, true, 10000));
  // The hard drop happens once on the press. Holding the button must not repeat it, which the
  // check of y after the loop confirms.
  gamepad.HandlePadEvent(Button(PadButton::DpadUp, true, 10000));
  const double dropped = game.y;
  struct Step {
    std::uint32_t at;
    std::int32_t column;
  };
  // The press itself moves to column 1. The first repeat needs more than 200 ms, hence 201; the
  // next are due at 200 + 55 = 255 and 200 + 110 = 310.
  for (const Step& s :
       {Step{0, 1}, Step{200, 1}, Step{201, 2}, Step{254, 2}, Step{255, 3}, Step{310, 4}}) {
    gamepad.ApplyRepeat(10000 + s.at);
    EXPECT_EQ(game.column, s.column) << "at +" << s.at << " ms";
  }
  EXPECT_DOUBLE_EQ(game.y, dropped);

  // Held by the d-pad and the stick: let go of one, it is still held.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 30000, 10320));
  // The stick took over at 10320, yet the hold still counts from the first press at 10000, so the
  // next repeat is due at 10000 + 200 + 3 * 55 = 10365. A hold restarted at 10320 would give
  // nothing before 10521.
  gamepad.HandlePadEvent(Button(PadButton::DpadRight, false, 10330));
  gamepad.ApplyRepeat(10365);
  EXPECT_EQ(game.column, 5);
  // Now neither source holds right, so the repeats that would be due by 10600 do not come.
  gamepad.HandlePadEvent(Stick(PadAxis::LeftX, 0, 10370));
  gamepad.ApplyRepeat(10600);
  EXPECT_EQ(game.column, 5);
}

TEST_F(FrameGamepadTest, NothingHeldAfterUnplugging) {
  Play();
  gamepad.HandlePadEvent(Button(PadButton::DpadLeft, true, 0, 1));
  game.paused = true;
  gamepad.ApplyRepeat(1000);
  EXPECT_EQ(game.column, 2);
  // The pause ends before the unplugging, so that only the unplugging can explain why no repeat
  // comes at 2000.
  game.paused = false;
  gamepad.HandlePadEvent(PadEvent{PadEvent::Unplugged, 0, 0, 1, 1000});
  gamepad.ApplyRepeat(2000);
  EXPECT_EQ(game.column, 2);

  gamepad.HandlePadEvent(Button(PadButton::DpadLeft, true, 3000, 2));
  gamepad.ReleaseAll();
  // 1000 ms after the press a held button would repeat; ReleaseAll has ended the hold.
  gamepad.ApplyRepeat(4000);
  EXPECT_EQ(game.column, 1) << "the press; no repeat once released";
}

TEST_F(FrameGamepadTest, MovesFollowTheBindings) {
  Play();
  // Only the binding changes, and the d-pad must still move left: the pad follows the role and not
  // a fixed arrow key. The repeat record is left alone, so the test checks the press only.
  keyboard.keyBindings[KeyMoveLeft] = platform::DIK_J;
  gamepad.HandlePadEvent(Button(PadButton::DpadLeft, true));
  EXPECT_EQ(game.column, 2);
}

}  // namespace
}  // namespace shelltest
