// Keyboard accelerators: key combinations that become WM_COMMAND.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace platform {

// Modifier flags of an entry (the key is always a virtual-key code).
inline constexpr std::uint8_t FVIRTKEY = 0x01;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;

struct AcceleratorEntry {
  std::uint8_t flags = FVIRTKEY;
  std::uint16_t key = 0;
  std::uint16_t command = 0;
};

using AcceleratorTable = std::vector<AcceleratorEntry>;

// When msg is a key press (WM_KEYDOWN / WM_SYSKEYDOWN, not a repeat) whose
// key and modifiers (Alt, Ctrl, Shift exactly as the entry asks) match an
// entry, sends WM_COMMAND (low word: the command, high word: 1) to hwnd and
// answers true. False otherwise, also for a null table or message.
bool TranslateAccelerator(HWND hwnd, const AcceleratorTable* table, const MSG* msg);

}  // namespace platform
