// The names a player writes for keys (SDL's key names: "Left", "S",
// "Space", "-", "Keypad 4"), to and from the keyboard's DIK_ codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Case does not matter. Nothing for a name SDL does not know or a key
// the keyboard does not report.
std::optional<std::uint8_t> DikFromKeyName(std::string_view name);

// SDL's name of the key; "" for a code no key gives.
std::string KeyNameOfDik(std::uint8_t dik);

}  // namespace platform
