// Letter keys read by the letters printed on them, or by their place: the
// code a key gives on a US, a French and a Russian layout, and the device
// reading them so, its releases and its whole-keyboard state included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "keyboard_fixture.h"
#include "platform/input/dik_codes.h"
#include "platform/input/key_names.h"
#include "platform/input/key_reading.h"

namespace inputtest {
namespace {

struct KeyCase {
  const char* name;
  SDL_Scancode place;
  SDL_Keycode label;  // what the layout gives the key
  std::uint8_t byLabel;
  std::uint8_t byPosition;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DikOfKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DikOfKeyTest, GivesTheCodeOfTheLabelOrOfThePlace) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(DikOfKey(c.place, c.label, LetterKeys::ByLabel), c.byLabel);
  EXPECT_EQ(DikOfKey(c.place, c.label, LetterKeys::ByPosition), c.byPosition);
}

constexpr SDL_Keycode kCyrillicShortI = 0x439;  // where a US keyboard has Q
INSTANTIATE_TEST_SUITE_P(
    Layouts, DikOfKeyTest,
    ::testing::Values(
        KeyCase{"UsA", SDL_SCANCODE_A, SDLK_a, DIK_A, DIK_A},
        KeyCase{"UsMinus", SDL_SCANCODE_MINUS, SDLK_MINUS, DIK_MINUS, DIK_MINUS},
        KeyCase{"FrenchAWhereUsHasQ", SDL_SCANCODE_Q, SDLK_a, DIK_A, DIK_Q},
        KeyCase{"FrenchQWhereUsHasA", SDL_SCANCODE_A, SDLK_q, DIK_Q, DIK_A},
        KeyCase{"FrenchMWhereUsHasSemicolon", SDL_SCANCODE_SEMICOLON, SDLK_m, DIK_M, DIK_SEMICOLON},
        KeyCase{"FrenchCommaWhereUsHasM", SDL_SCANCODE_M, SDLK_COMMA, DIK_COMMA, DIK_M},
        KeyCase{"FrenchDigitRowStays", SDL_SCANCODE_1, SDLK_AMPERSAND, DIK_1, DIK_1},
        KeyCase{"FrenchMinusOnSixStays", SDL_SCANCODE_6, SDLK_MINUS, DIK_6, DIK_6},
        KeyCase{"CyrillicLetterKeepsItsPlace", SDL_SCANCODE_Q, kCyrillicShortI, DIK_Q, DIK_Q},
        KeyCase{"ArrowsStay", SDL_SCANCODE_LEFT, SDLK_LEFT, DIK_LEFT, DIK_LEFT},
        KeyCase{"NoLabelKeepsThePlace", SDL_SCANCODE_S, SDLK_UNKNOWN, DIK_S, DIK_S},
        KeyCase{"OutsideThePcKeyboard", SDL_SCANCODE_AUDIOREWIND, SDLK_a, DIK_A, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class LetterKeysDevice : public KeyboardTest {
 protected:
  // A key as a French layout gives it: its place and its label.
  void FrenchKey(SDL_Scancode place, SDL_Keycode label, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = GetSdlWindowId(frame);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = label;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(LetterKeysDevice, ReadsLabelsUntilToldPositionsAndReleasesAsPressed) {
  FocusAndAcquire();
  FrenchKey(SDL_SCANCODE_Q, SDLK_a, true);
  keyboard->SetLetterKeys(LetterKeys::ByPosition);
  FrenchKey(SDL_SCANCODE_Q, SDLK_a, false);
  FrenchKey(SDL_SCANCODE_Q, SDLK_a, true);
  FrenchKey(SDL_SCANCODE_Q, SDLK_a, false);
  const Read read = ReadEvents();
  ASSERT_EQ(read.events.size(), 4u);
  EXPECT_EQ(read.events[0].keyCode, DIK_A) << "by label by default";
  EXPECT_EQ(read.events[1].keyCode, DIK_A) << "the release of the key pressed as A";
  EXPECT_EQ(read.events[2].keyCode, DIK_Q);
  EXPECT_EQ(read.events[3].keyCode, DIK_Q);
}

TEST_F(LetterKeysDevice, TheWholeKeyboardIsReadAsTheEventsAre) {
  // SDL's own state of the headless keyboard, with its US keymap: the
  // state by label and by position agree there.
  FocusAndAcquire();
  std::uint8_t state[256];
  for (const LetterKeys letters : {LetterKeys::ByLabel, LetterKeys::ByPosition}) {
    keyboard->SetLetterKeys(letters);
    std::fill(std::begin(state), std::end(state), std::uint8_t{0xAA});
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(state), state), DI_OK);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(state[code], 0) << "code " << code;
  }
}

TEST_F(LetterKeysDevice, LabelsAreThoseOfTheKeysThatAct) {
  // The headless keyboard's keymap is SDL's US one.
  EXPECT_EQ(KeyLabelOfDik(DIK_A, LetterKeys::ByLabel), "A");
  EXPECT_EQ(KeyLabelOfDik(DIK_A, LetterKeys::ByPosition), "A");
  EXPECT_EQ(KeyLabelOfDik(DIK_MINUS, LetterKeys::ByLabel), "-");
  EXPECT_EQ(KeyLabelOfDik(DIK_SPACE, LetterKeys::ByLabel), "Space");
  EXPECT_EQ(KeyLabelOfDik(DIK_NUMPAD4, LetterKeys::ByLabel), "Keypad 4");
  EXPECT_EQ(KeyLabelOfDik(0, LetterKeys::ByLabel), "");
}

}  // namespace
}  // namespace inputtest
