/*
 * Computes the test picture one pixel at a time and parses the command line that sizes it. The
 * picture depends only on position and size, so a reader of the screen can work out the expected
 * colour with the same function that filled the surface. Parsing is strict: one bad argument
 * rejects the whole line.
 */
#include "tools/testpattern/test_pattern.h"

#include <charconv>

namespace testpattern {

namespace {

constexpr std::uint32_t kBars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                    0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};

// The whole text must be a number, so "12a" and "" fail. A minus sign passes, which leaves range
// checks to the callers.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x; "800x600x2" fails because "600x2" is not a number.
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height);
}

}  // namespace

std::uint32_t PatternPixel(int x, int y, int width, int height) {
  // The border goes first, which also keeps a width of 1 from reaching the division by width - 1
  // below.
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 0xFFFFFF;
  // At width 800, x = 99 gives bar 0 and x = 100 gives bar 1.
  if (y < height / 2) return kBars[static_cast<std::int64_t>(x) * 8 / width];
  const auto grey = static_cast<std::uint32_t>(static_cast<std::int64_t>(x) * 255 / (width - 1));
  return grey << 16 | grey << 8 | grey;
}

bool DrawPattern(SDL_Surface* surface) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return false;
  const int bytes = surface->format->BytesPerPixel;
  if (bytes < 2 || bytes > 4) return false;
  if (SDL_LockSurface(surface) != 0) return false;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, as SDL may pad them beyond w * bytes.
    auto* row =
        static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t c = PatternPixel(x, y, surface->w, surface->h);
      const Uint32 value = SDL_MapRGB(surface->format, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
      Uint8* p = row + x * bytes;
      // Stored as the format's native little-endian value.
      for (int b = 0; b < bytes; ++b) p[b] = static_cast<Uint8>(value >> (8 * b));
    }
  }
  SDL_UnlockSurface(surface);
  return true;
}

std::optional<Options> ParseOptions(std::span<const std::string_view> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (i + 1 >= args.size()) return std::nullopt;  // every option takes a value
    // Takes the value too, so the loop moves on to the next option; a repeated option overwrites
    // the earlier one.
    const std::string_view value = args[++i];
    if (arg == "--frames") {
      if (!ParseInt(value, options.frames) || options.frames < 0) return std::nullopt;
    } else if (arg == "--fullscreen") {
      if (!ParseInt(value, options.fullScreenBits)) return std::nullopt;
      if (options.fullScreenBits != 32 && options.fullScreenBits != 24) return std::nullopt;
    } else if (arg == "--size") {
      if (!ParseSize(value, options.width, options.height)) return std::nullopt;
      if (options.width <= 0 || options.height <= 0 || options.width > 8192 ||
          options.height > 8192) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace testpattern
