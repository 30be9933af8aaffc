// The settings screen's model over the game's own actions, keys and
// buttons: moving through its rows, changing values, binding keys and
// buttons with clashes refused, and the defaults back.
#include "flow/settings_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/player_settings.h"
#include "flow/key_actions.h"
#include "flow/pad_actions.h"
#include "flow/usual_keys.h"
#include "platform/input/dik_codes.h"
#include "platform/input/gamepad_device.h"

namespace {

using Move = SettingsScreen::Move;
using platform::PadButton;

std::uint8_t ButtonOf(PadButton button) {
  return static_cast<std::uint8_t>(button);
}

class SettingsScreenTest : public ::testing::Test {
 protected:
  std::string ChosenLabel() const {
    return screen.Lines(settings, SettingsKeyNames(), PadNames())[screen.Chosen()].label;
  }
  std::string ChosenValue() const {
    return screen.Lines(settings, SettingsKeyNames(), PadNames())[screen.Chosen()].value;
  }
  void Press(Move move) { settings = screen.Apply(move, settings); }
  // Down from the top to the row of `label`; `later` rows of that label
  // passed first (the keys' rows come before the pad's).
  void GoTo(const std::string& label, int later = 0) {
    screen.Open();
    for (std::size_t i = 0; i < screen.RowCount(); ++i) {
      if (ChosenLabel() == label && later-- == 0) return;
      Press(Move::Down);
    }
    FAIL() << "no row " << label;
  }

  SettingsScreen screen{KeyActions(), PadActions()};
  Settings settings = DefaultSettings(KeyActions(), &SettingsPadBindings());
};

TEST_F(SettingsScreenTest, UpAndDownPassTheHeadingsAndStopAtTheEnds) {
  EXPECT_EQ(ChosenLabel(), "MUSIC VOLUME");
  Press(Move::Up);
  EXPECT_EQ(ChosenLabel(), "MUSIC VOLUME") << "the top stays";
  for (int i = 0; i < 4; ++i) Press(Move::Down);
  EXPECT_EQ(ChosenLabel(), "SHOWN IN") << "past the DISPLAY heading";
  for (std::size_t i = 0; i < screen.RowCount(); ++i) Press(Move::Down);
  EXPECT_EQ(ChosenLabel(), "BACK TO DEFAULTS");
  const auto lines = screen.Lines(settings, SettingsKeyNames(), PadNames());
  // Every binding has its row, and moving changed nothing.
  EXPECT_EQ(lines.size(), 4 + 6 + KeyActions().size() + PadActions().size() + 1);
  EXPECT_EQ(settings, DefaultSettings(KeyActions(), &SettingsPadBindings()));
}

TEST_F(SettingsScreenTest, LeftAndRightChangeEachValueWithinItsRange) {
  Press(Move::Left);
  EXPECT_EQ(settings.musicVolume, 95);
  for (int i = 0; i < 30; ++i) Press(Move::Left);
  EXPECT_EQ(settings.musicVolume, 0);
  EXPECT_EQ(ChosenValue(), "0");
  GoTo("EFFECTS VOLUME");
  Press(Move::Right);
  EXPECT_EQ(settings.effectsVolume, 100) << "no more than full";
  GoTo("EFFECTS");
  Press(Move::Choose);
  EXPECT_TRUE(settings.effectsMuted);
  EXPECT_EQ(ChosenValue(), "MUTED");
  Press(Move::Right);
  EXPECT_FALSE(settings.effectsMuted);
  GoTo("SHOWN IN");
  Press(Move::Choose);
  EXPECT_TRUE(settings.fullScreen);
  EXPECT_EQ(ChosenValue(), "FULL SCREEN");
  GoTo("SCALING");
  Press(Move::Right);
  EXPECT_EQ(ChosenValue(), "SHARP");
  Press(Move::Choose);
  EXPECT_EQ(settings.scaling, Settings::kScalingSmooth);
  Press(Move::Right);
  EXPECT_EQ(settings.scaling, Settings::kScalingAuto) << "round again";
  Press(Move::Left);
  EXPECT_EQ(settings.scaling, Settings::kScalingSmooth);
  EXPECT_FALSE(settings.musicMuted);
}

struct KeyCase {
  const char* row;
  std::uint8_t key;
  bool taken;
  const char* message;
};

TEST_F(SettingsScreenTest, ANewKeyIsTakenUnlessItClashes) {
  using namespace platform;
  const KeyCase cases[] = {
      {"MOVE LEFT", DIK_J, true, ""},
      // Turns in play too.
      {"MOVE LEFT", DIK_A, false, "A IS TURN COUNTERCLOCKWISE ALREADY: NOT CHANGED"},
      // Only in play: free on the menus, as S serves both.
      {"START A GAME", DIK_A, true, ""},
      // The volume keys work everywhere.
      {"PAUSE", DIK_M, false, "M IS MUTE MUSIC ALREADY: NOT CHANGED"},
      {"SETTINGS", DIK_H, false, "H IS BEST SCORES ALREADY: NOT CHANGED"},
      {"SETTINGS", DIK_P, true, ""},
      // Its own key again: no change, nothing said.
      {"STORE", DIK_SPACE, true, ""},
      // Escape keeps the key there is.
      {"STORE", kBackKey, false, ""},
      // A code no key gives cannot be written down.
      {"STORE", 0xFF, false, "THAT KEY CANNOT BE BOUND"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.key));
    settings = DefaultSettings(KeyActions(), &SettingsPadBindings());
    GoTo(c.row);
    const std::string before = ChosenValue();
    Press(Move::Choose);
    ASSERT_EQ(screen.WaitingFor(), SettingsScreen::Waiting::Key);
    EXPECT_EQ(ChosenValue(), "PRESS A KEY");
    Press(Move::Down);
    EXPECT_EQ(ChosenLabel(), c.row) << "no move while a key is asked for";
    const Settings after = screen.TakeKey(c.key, kBackKey, settings, SettingsKeyNames());
    EXPECT_EQ(screen.WaitingFor(), SettingsScreen::Waiting::Nothing);
    EXPECT_EQ(screen.Message(), c.message);
    const Settings unchanged = settings;
    settings = after;
    if (c.taken) {
      std::string shown = SettingsKeyNames().Name(c.key);
      for (char& ch : shown) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(ChosenValue(), shown);
    } else {
      EXPECT_EQ(settings, unchanged);
      EXPECT_EQ(ChosenValue(), before);
    }
  }
}

TEST_F(SettingsScreenTest, ANewButtonIsTakenUnlessItClashes) {
  GoTo("STORE", 1);
  Press(Move::Choose);
  ASSERT_EQ(screen.WaitingFor(), SettingsScreen::Waiting::Button);
  settings = screen.TakeButton(ButtonOf(PadButton::A), settings, PadNames());
  EXPECT_EQ(screen.Message(), "A IS TURN CLOCKWISE ALREADY: NOT CHANGED");
  EXPECT_EQ(settings.padButtons[PadStore], ButtonOf(PadButton::LeftShoulder));
  Press(Move::Choose);
  // Y is the best scores on the menus only.
  settings = screen.TakeButton(ButtonOf(PadButton::Y), settings, PadNames());
  EXPECT_EQ(screen.Message(), "");
  EXPECT_EQ(settings.padButtons[PadStore], ButtonOf(PadButton::Y));
  EXPECT_EQ(ChosenValue(), "Y");
  // A key is not a button.
  const Settings same = screen.TakeKey(platform::DIK_J, kBackKey, settings, SettingsKeyNames());
  EXPECT_EQ(same, settings);
}

TEST_F(SettingsScreenTest, DefaultsComeBackForWhatTheScreenShows) {
  settings.musicVolume = 30;
  settings.effectsMuted = true;
  settings.fullScreen = true;
  settings.scaling = Settings::kScalingSharp;
  settings.keys[KeyMoveLeft] = platform::DIK_J;
  settings.padButtons[PadPause] = ButtonOf(PadButton::Back);
  // Not on the screen: the player's own.
  settings.skinMegabytes = 1024;
  settings.lettersByPosition = true;
  GoTo("BACK TO DEFAULTS");
  Press(Move::Choose);
  Settings expected = DefaultSettings(KeyActions(), &SettingsPadBindings());
  expected.skinMegabytes = 1024;
  expected.lettersByPosition = true;
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(screen.Message(), "THE DEFAULTS ARE BACK");
  Press(Move::Up);
  EXPECT_EQ(screen.Message(), "") << "said once";
}

}  // namespace
