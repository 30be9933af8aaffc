// The test picture that the end-to-end checks look for on a real screen,
// and the options of the program that shows it.
#pragma once

#include <SDL_surface.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace testpattern {

// Eight vertical bars over the top half (white, yellow, cyan, green,
// magenta, red, blue, black), a grey ramp from black to white across the
// bottom half, and a one-pixel white border that shows any cropping.
// Colours are XRGB: red in bits 16 to 23.
std::uint32_t PatternPixel(int x, int y, int width, int height);

// Fills a 16, 24 or 32 bpp surface with the pattern. False when it cannot
// be locked or has another depth.
bool DrawPattern(SDL_Surface* surface);

struct Options {
  int frames = 0;          // 0: until the window is closed
  int fullScreenBits = 0;  // 0: windowed
  int width = 800;         // of the presented picture
  int height = 600;
};

// The arguments after the program name: --frames N, --fullscreen 32|24,
// --size WxH. Nothing for a malformed or unknown argument.
std::optional<Options> ParseOptions(std::span<const std::string_view> args);

}  // namespace testpattern
