// Every action a key can be bound to, as the settings file names them:
// the thirteen roles of the binding table in their order, then the player
// keys. Each knows the modes it acts in, so that the settings can tell
// bindings that clash from keys shared by different screens (S starts a
// game on the menus and turns the piece in play).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "flow/frame_keyboard.h"
#include "settings/settings.h"

// The modes of KeyAction::modes.
inline constexpr std::uint32_t kInMenus = 1;  // title and game over
inline constexpr std::uint32_t kInPause = 2;
inline constexpr std::uint32_t kInPlay = 4;

std::span<const KeyAction> KeyActions();

// Binds the keyboard's keys from `keys` (in KeyActions() order, as the
// settings hold them) and resets its repeat records.
void UseKeys(std::span<const std::uint8_t> keys, FrameKeyboard& keyboard);
// The keyboard's keys in KeyActions() order: what UseKeys would take.
std::vector<std::uint8_t> KeysInUse(const FrameKeyboard& keyboard);
