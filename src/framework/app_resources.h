// The executable's resources: strings, icons and accelerator tables by
// resource number.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/window/accelerator.h"

inline constexpr std::uint32_t IDR_MAINFRAME = 128;
inline constexpr std::uint16_t ID_TOGGLE_DISPLAY_MODE = 100;  // Alt+F11, F11

// The game's reverse-DNS name: its desktop entry, its AppStream file and
// the class of its windows.
const char* AppId();

// Empty for an unknown number.
std::string LoadResourceString(std::uint32_t id);

// Null for an unknown number. The table lives as long as the process.
const platform::AcceleratorTable* LoadAccelerators(std::uint32_t id);

// A square ARGB8888 icon of the given size (16 or 32); empty for an unknown
// number or size. The pixels live as long as the process.
std::span<const std::uint32_t> LoadIconPixels(std::uint32_t id, std::int32_t size);
