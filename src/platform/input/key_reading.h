// Private to the input layer: the DIK_ code one key event stands for.
#pragma once

#include <cstdint>

#include "platform/input/letter_keys.h"

namespace platform {

// By label, a key that types a Latin letter (`keycode`, SDL's code of the
// key in the current layout) gives that letter's code; a letter's place
// that types something else gives the code of the US key for it (the ","
// where a US keyboard has M), or its own when the US keyboard has no such
// key (a Cyrillic letter: the player finds the Latin one printed beside
// it). Everything else, and every key by position, gives the code of its
// place. 0 for a place outside the PC keyboard.
std::uint8_t DikOfKey(int scancode, std::int32_t keycode, LetterKeys letters);

}  // namespace platform
