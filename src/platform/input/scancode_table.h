// Private to the input layer: SDL's scancodes in the keyboard's DIK_ codes.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The DIK_ code of an SDL scancode; 0 for scancodes outside the PC keyboard
// and for values outside SDL's range.
std::uint8_t DikFromScancode(int scancode);

// The first scancode of the table that gives `dik`: the key a player
// names for it. SDL_SCANCODE_UNKNOWN (0) for codes no key gives.
int ScancodeFromDik(std::uint8_t dik);

// The whole keyboard in DIK_ codes from SDL's per-scancode state (as
// SDL_GetKeyboardState gives it): 0x80 for every key held, 0 for the rest.
// Scancodes beyond `sdlState` count as released.
void KeyboardStateFromSdl(std::span<const std::uint8_t> sdlState, std::span<std::uint8_t, 256> out);

}  // namespace platform
