// Key codes of the keyboard device: the PC keyboard's set-1 scan codes, with
// 0x80 added for the extended (E0-prefixed) keys. 0 is no key.
#pragma once

#include <cstdint>

namespace platform {

// Main block, top to bottom.
inline constexpr std::uint8_t DIK_ESCAPE = 0x01;
// The digit row runs from 1 to 9 and then 0, so a digit d from 1 to 9 has the code d + 1: 7 is
// 0x08.
inline constexpr std::uint8_t DIK_1 = 0x02;
inline constexpr std::uint8_t DIK_2 = 0x03;
inline constexpr std::uint8_t DIK_3 = 0x04;
inline constexpr std::uint8_t DIK_4 = 0x05;
inline constexpr std::uint8_t DIK_5 = 0x06;
inline constexpr std::uint8_t DIK_6 = 0x07;
inline constexpr std::uint8_t DIK_7 = 0x08;
inline constexpr std::uint8_t DIK_8 = 0x09;
inline constexpr std::uint8_t DIK_9 = 0x0A;
// Zero follows 9 here, so d + 1 does not hold for it: that would give 0x01, which is Escape.
inline constexpr std::uint8_t DIK_0 = 0x0B;
inline constexpr std::uint8_t DIK_MINUS = 0x0C;
inline constexpr std::uint8_t DIK_EQUALS = 0x0D;
inline constexpr std::uint8_t DIK_BACK = 0x0E;
inline constexpr std::uint8_t DIK_TAB = 0x0F;
// Letters are numbered by their place on the keyboard, not by the alphabet, so a code cannot be
// had by arithmetic on the character. On a French layout the key with this code types A.
inline constexpr std::uint8_t DIK_Q = 0x10;
inline constexpr std::uint8_t DIK_W = 0x11;
inline constexpr std::uint8_t DIK_E = 0x12;
inline constexpr std::uint8_t DIK_R = 0x13;
inline constexpr std::uint8_t DIK_T = 0x14;
inline constexpr std::uint8_t DIK_Y = 0x15;
inline constexpr std::uint8_t DIK_U = 0x16;
inline constexpr std::uint8_t DIK_I = 0x17;
inline constexpr std::uint8_t DIK_O = 0x18;
inline constexpr std::uint8_t DIK_P = 0x19;
inline constexpr std::uint8_t DIK_LBRACKET = 0x1A;
inline constexpr std::uint8_t DIK_RBRACKET = 0x1B;
inline constexpr std::uint8_t DIK_RETURN = 0x1C;
// The right-hand key has the same base code with the prefix: 0x1D + 0x80 is DIK_RCONTROL, 0x9D.
inline constexpr std::uint8_t DIK_LCONTROL = 0x1D;
// The second letter row starts here, not right after P: the brackets, Return and left Control take
// 0x1A to 0x1D.
inline constexpr std::uint8_t DIK_A = 0x1E;
inline constexpr std::uint8_t DIK_S = 0x1F;
inline constexpr std::uint8_t DIK_D = 0x20;
inline constexpr std::uint8_t DIK_F = 0x21;
inline constexpr std::uint8_t DIK_G = 0x22;
inline constexpr std::uint8_t DIK_H = 0x23;
inline constexpr std::uint8_t DIK_J = 0x24;
inline constexpr std::uint8_t DIK_K = 0x25;
inline constexpr std::uint8_t DIK_L = 0x26;
inline constexpr std::uint8_t DIK_SEMICOLON = 0x27;
inline constexpr std::uint8_t DIK_APOSTROPHE = 0x28;
inline constexpr std::uint8_t DIK_GRAVE = 0x29;
// Both Shift keys have plain codes, 0x2A and 0x36, so neither is the other plus 0x80 as with
// Control and Alt.
inline constexpr std::uint8_t DIK_LSHIFT = 0x2A;
inline constexpr std::uint8_t DIK_BACKSLASH = 0x2B;
inline constexpr std::uint8_t DIK_Z = 0x2C;
inline constexpr std::uint8_t DIK_X = 0x2D;
inline constexpr std::uint8_t DIK_C = 0x2E;
inline constexpr std::uint8_t DIK_V = 0x2F;
inline constexpr std::uint8_t DIK_B = 0x30;
inline constexpr std::uint8_t DIK_N = 0x31;
inline constexpr std::uint8_t DIK_M = 0x32;
inline constexpr std::uint8_t DIK_COMMA = 0x33;
inline constexpr std::uint8_t DIK_PERIOD = 0x34;
inline constexpr std::uint8_t DIK_SLASH = 0x35;
inline constexpr std::uint8_t DIK_RSHIFT = 0x36;
inline constexpr std::uint8_t DIK_MULTIPLY = 0x37;  // keypad *
inline constexpr std::uint8_t DIK_LMENU = 0x38;     // left Alt
inline constexpr std::uint8_t DIK_SPACE = 0x39;
inline constexpr std::uint8_t DIK_CAPITAL = 0x3A;
// Outside the main block's run, which ends at 0x3A, so a range test over that run misses this key.
inline constexpr std::uint8_t DIK_OEM_102 = 0x56;  // the extra key of ISO keyboards

// Function keys.
inline constexpr std::uint8_t DIK_F1 = 0x3B;
inline constexpr std::uint8_t DIK_F2 = 0x3C;
inline constexpr std::uint8_t DIK_F3 = 0x3D;
inline constexpr std::uint8_t DIK_F4 = 0x3E;
inline constexpr std::uint8_t DIK_F5 = 0x3F;
inline constexpr std::uint8_t DIK_F6 = 0x40;
inline constexpr std::uint8_t DIK_F7 = 0x41;
inline constexpr std::uint8_t DIK_F8 = 0x42;
inline constexpr std::uint8_t DIK_F9 = 0x43;
inline constexpr std::uint8_t DIK_F10 = 0x44;
// F1 to F10 are the number plus 0x3A, but 0x45 belongs to Num Lock, so F11 and F12 continue at
// 0x57.
inline constexpr std::uint8_t DIK_F11 = 0x57;
inline constexpr std::uint8_t DIK_F12 = 0x58;
// A third run, 0x64 to 0x66; a test for function keys has to cover all three.
inline constexpr std::uint8_t DIK_F13 = 0x64;
inline constexpr std::uint8_t DIK_F14 = 0x65;
inline constexpr std::uint8_t DIK_F15 = 0x66;

// Keypad.
inline constexpr std::uint8_t DIK_NUMLOCK = 0x45;
inline constexpr std::uint8_t DIK_SCROLL = 0x46;
// The keypad is numbered by rows from the top, with minus and plus closing the first two, so no
// single offset turns a code into its digit: 7 is 0x47 but 4 is 0x4B and 1 is 0x4F.
inline constexpr std::uint8_t DIK_NUMPAD7 = 0x47;
inline constexpr std::uint8_t DIK_NUMPAD8 = 0x48;
inline constexpr std::uint8_t DIK_NUMPAD9 = 0x49;
inline constexpr std::uint8_t DIK_SUBTRACT = 0x4A;
inline constexpr std::uint8_t DIK_NUMPAD4 = 0x4B;
inline constexpr std::uint8_t DIK_NUMPAD5 = 0x4C;
inline constexpr std::uint8_t DIK_NUMPAD6 = 0x4D;
inline constexpr std::uint8_t DIK_ADD = 0x4E;
inline constexpr std::uint8_t DIK_NUMPAD1 = 0x4F;
inline constexpr std::uint8_t DIK_NUMPAD2 = 0x50;
inline constexpr std::uint8_t DIK_NUMPAD3 = 0x51;
inline constexpr std::uint8_t DIK_NUMPAD0 = 0x52;
inline constexpr std::uint8_t DIK_DECIMAL = 0x53;
// DIK_EQUALS plus 0x80: 0x0D becomes 0x8D.
inline constexpr std::uint8_t DIK_NUMPADEQUALS = 0x8D;
// Return's code with the prefix, 0x1C + 0x80, which is how the two Enter keys are told apart.
inline constexpr std::uint8_t DIK_NUMPADENTER = 0x9C;
inline constexpr std::uint8_t DIK_NUMPADCOMMA = 0xB3;
// The main block's slash with the prefix: 0x35 + 0x80.
inline constexpr std::uint8_t DIK_DIVIDE = 0xB5;

// Japanese and Brazilian keys.
inline constexpr std::uint8_t DIK_KANA = 0x70;
inline constexpr std::uint8_t DIK_ABNT_C1 = 0x73;
inline constexpr std::uint8_t DIK_CONVERT = 0x79;
inline constexpr std::uint8_t DIK_NOCONVERT = 0x7B;
inline constexpr std::uint8_t DIK_YEN = 0x7D;

// Extended keys: right-hand modifiers, navigation, system and media keys.
inline constexpr std::uint8_t DIK_PREVTRACK = 0x90;
inline constexpr std::uint8_t DIK_NEXTTRACK = 0x99;
inline constexpr std::uint8_t DIK_RCONTROL = 0x9D;
inline constexpr std::uint8_t DIK_MUTE = 0xA0;
inline constexpr std::uint8_t DIK_CALCULATOR = 0xA1;
inline constexpr std::uint8_t DIK_PLAYPAUSE = 0xA2;
inline constexpr std::uint8_t DIK_MEDIASTOP = 0xA4;
inline constexpr std::uint8_t DIK_VOLUMEDOWN = 0xAE;
inline constexpr std::uint8_t DIK_VOLUMEUP = 0xB0;
inline constexpr std::uint8_t DIK_WEBHOME = 0xB2;
// Shares its base code with the keypad's *: 0x37 + 0x80.
inline constexpr std::uint8_t DIK_SYSRQ = 0xB7;
inline constexpr std::uint8_t DIK_RMENU = 0xB8;  // right Alt
// Num Lock's 0x45 plus 0x80; dropping the high bit would confuse the two keys.
inline constexpr std::uint8_t DIK_PAUSE = 0xC5;
// The navigation keys are the keypad's codes plus 0x80, in the same places: Home is 7 (0x47 to
// 0xC7), Up is 8, Page Up is 9, Left is 4. The keypad's 5 has no partner, so 0xCC is left out.
inline constexpr std::uint8_t DIK_HOME = 0xC7;
inline constexpr std::uint8_t DIK_UP = 0xC8;
inline constexpr std::uint8_t DIK_PRIOR = 0xC9;  // Page Up
inline constexpr std::uint8_t DIK_LEFT = 0xCB;
inline constexpr std::uint8_t DIK_RIGHT = 0xCD;
inline constexpr std::uint8_t DIK_END = 0xCF;
inline constexpr std::uint8_t DIK_DOWN = 0xD0;
inline constexpr std::uint8_t DIK_NEXT = 0xD1;  // Page Down
// Insert pairs with the keypad's 0 (0x52) and Delete with its decimal point (0x53).
inline constexpr std::uint8_t DIK_INSERT = 0xD2;
inline constexpr std::uint8_t DIK_DELETE = 0xD3;
inline constexpr std::uint8_t DIK_LWIN = 0xDB;
inline constexpr std::uint8_t DIK_RWIN = 0xDC;
inline constexpr std::uint8_t DIK_APPS = 0xDD;
inline constexpr std::uint8_t DIK_POWER = 0xDE;
inline constexpr std::uint8_t DIK_SLEEP = 0xDF;
inline constexpr std::uint8_t DIK_WEBSEARCH = 0xE5;
inline constexpr std::uint8_t DIK_WEBFAVORITES = 0xE6;
inline constexpr std::uint8_t DIK_WEBREFRESH = 0xE7;
inline constexpr std::uint8_t DIK_WEBSTOP = 0xE8;
inline constexpr std::uint8_t DIK_WEBFORWARD = 0xE9;
inline constexpr std::uint8_t DIK_WEBBACK = 0xEA;
inline constexpr std::uint8_t DIK_MYCOMPUTER = 0xEB;
inline constexpr std::uint8_t DIK_MAIL = 0xEC;
// The highest code in this list, so a table indexed directly by code needs at least 0xEE entries.
inline constexpr std::uint8_t DIK_MEDIASELECT = 0xED;

}  // namespace platform
