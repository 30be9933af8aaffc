// The names a player writes for keys (SDL's key names: "Left", "S",
// "Space", "-", "Keypad 4"), to and from the keyboard's DIK_ codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/letter_keys.h"

namespace platform {

// Case does not matter. Nothing for a name SDL does not know or a key
// the keyboard does not report.
std::optional<std::uint8_t> DikFromKeyName(std::string_view name);

// SDL's name of the key; "" for a code no key gives.
std::string KeyNameOfDik(std::uint8_t dik);

// What the key that gives `dik` has printed on it in the current layout,
// as SDL names it ("A", "Left", ")"): the letter itself for a letter read
// by label, else the label of the key in its place. "" for a code no key
// gives.
std::string KeyLabelOfDik(std::uint8_t dik, LetterKeys letters);

}  // namespace platform
