/*
 * Checks how SDL scancodes become DirectInput key codes, and how SDL's array of key states becomes
 * the 256-byte keyboard state indexed by those codes. A sample of keys is compared with literal
 * codes first, then a whole range of scancodes is searched for clashes, and last the state
 * conversion is run on full and short input. A code of 0 means that the key has none, and the
 * later tests rely on that.
 */
#include "platform/input/scancode_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/input/dik_codes.h"

namespace platform {
namespace {

// The expected codes are plain numbers, so a wrong constant in dik_codes.h cannot hide a wrong
// table entry. Extended keys differ from their twins by the high bit: Return is 0x1C and keypad
// Enter 0x9C, which is 0x1C + 0x80.
TEST(ScancodeTableTest, PcKeysGetTheirScanCodes) {
  struct Case {
    SDL_Scancode scancode;
    std::uint8_t dik;
  };
  const Case cases[] = {
      // The game's bindings.
      {SDL_SCANCODE_C, 0x2E},
      {SDL_SCANCODE_X, 0x2D},
      {SDL_SCANCODE_O, 0x18},
      {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_S, 0x1F},
      {SDL_SCANCODE_LEFT, 0xCB},
      {SDL_SCANCODE_RIGHT, 0xCD},
      {SDL_SCANCODE_DOWN, 0xD0},
      {SDL_SCANCODE_UP, 0xC8},
      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_SPACE, 0x39},
      // Ends of the blocks, and keys whose extended codes are easy to confuse.
      {SDL_SCANCODE_ESCAPE, 0x01},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_LCTRL, 0x1D},
      {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_PRINTSCREEN, 0xB7},
      {SDL_SCANCODE_PAUSE, 0xC5},
      {SDL_SCANCODE_DELETE, 0xD3},
      {SDL_SCANCODE_RGUI, 0xDC},
      {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
      {SDL_SCANCODE_NONUSHASH, 0x2B},
      // Not on a PC keyboard, or outside SDL's range.
      {SDL_SCANCODE_F24, 0},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DikFromScancode(c.scancode), c.dik) << SDL_GetScancodeName(c.scancode);
  }
  // One below and one past the valid indexes: both must give 0 without reading the table.
  EXPECT_EQ(DikFromScancode(-1), 0);
  EXPECT_EQ(DikFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(ScancodeTableTest, NoTwoKeysOfTheMainBlockShareACode) {
  std::array<int, 256> users{};
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_RGUI; ++sc) {
    const std::uint8_t dik = DikFromScancode(sc);
    // Keys without a code all give 0, so they are not counted as sharing. NONUSHASH gives 0x2B,
    // which is also the code of the US backslash key.
    if (dik != 0 && sc != SDL_SCANCODE_NONUSHASH && sc != SDL_SCANCODE_MUTE) ++users[dik];
  }
  for (int code = 0; code < 256; ++code) EXPECT_LE(users[code], 1) << "code " << code;
}

TEST(ScancodeTableTest, KeyboardStateMarksHeldKeysOnly) {
  std::vector<std::uint8_t> sdl(SDL_NUM_SCANCODES, 0);
  sdl[SDL_SCANCODE_LEFT] = 1;
  sdl[SDL_SCANCODE_A] = 1;
  sdl[SDL_SCANCODE_F24] = 1;  // no code: ignored
  std::uint8_t out[256];
  // Filled with a value that is neither held nor released, so a byte the conversion fails to write
  // shows up.
  std::fill(std::begin(out), std::end(out), std::uint8_t{0x55});
  KeyboardStateFromSdl(sdl, out);
  for (int code = 0; code < 256; ++code) {
    const bool held = code == DIK_LEFT || code == DIK_A;
    EXPECT_EQ(out[code], held ? 0x80 : 0) << "code " << code;
  }

  // A state shorter than SDL's range is read no further than it goes.
  const std::vector<std::uint8_t> shortState(SDL_SCANCODE_B, 1);  // A only
  // SDL_SCANCODE_B is 5, so the vector has indexes 0 to 4 and ends with A. The buffer still holds
  // 0x80 for the left arrow from the first call, so the 0 expected below also proves that old
  // contents are cleared.
  KeyboardStateFromSdl(shortState, out);
  EXPECT_EQ(out[DIK_A], 0x80);
  EXPECT_EQ(out[DIK_LEFT], 0);
}

}  // namespace
}  // namespace platform
