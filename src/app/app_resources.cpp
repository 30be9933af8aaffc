/*
 * Keeps the program's name, accelerator table and icon pixels in code, each looked up by id. Only
 * IDR_MAINFRAME is known: another id yields an empty string, a null pointer or an empty span.
 */
#include "app/app_resources.h"

#include <array>

#include "platform/window/messages.h"

namespace {

// The game's icon: four cells of a falling piece on a dark well, drawn
// at any size from an 8 x 8 pattern.
constexpr std::array<const char*, 8> kIconPattern = {
    "........",  //
    ".rr.....",  //
    ".rr.....",  //
    ".rrrr...",  //
    ".rrrr...",  //
    "........",  //
    "bbbbbbbb",  //
    "bbbbbbbb",  //
};

template <std::int32_t N>
std::array<std::uint32_t, N * N> DrawIcon() {
  std::array<std::uint32_t, N * N> pixels{};
  for (std::int32_t y = 0; y < N; ++y) {
    for (std::int32_t x = 0; x < N; ++x) {
      const char cell = kIconPattern[y * 8 / N][x * 8 / N];
      // The first pixel column and row of a cell get a lighter colour. With N = 32, x = 4 to 7
      // fall in pattern column 1 and only x = 4 is edge; N must be a multiple of 8 for this to
      // hold in every cell.
      const bool edge = (x * 8 % N) == 0 || (y * 8 % N) == 0;
      std::uint32_t colour = 0xFF101828;
      if (cell == 'r') colour = edge ? 0xFFFFD060 : 0xFFE0A020;
      if (cell == 'b') colour = edge ? 0xFF4080E0 : 0xFF2050B0;
      pixels[y * N + x] = colour;
    }
  }
  return pixels;
}

}  // namespace

std::string LoadResourceString(std::uint32_t id) {
  return id == IDR_MAINFRAME ? std::string("Morvelan") : std::string();
}

const platform::AcceleratorTable* LoadAccelerators(std::uint32_t id) {
  static const platform::AcceleratorTable mainFrame = {
      {platform::FVIRTKEY | platform::FALT, static_cast<std::uint16_t>(platform::VK_F11),
       ID_TOGGLE_DISPLAY_MODE}};
  return id == IDR_MAINFRAME ? &mainFrame : nullptr;
}

std::span<const std::uint32_t> LoadIconPixels(std::uint32_t id, std::int32_t size) {
  // Static, because the returned span points into these arrays and must outlive the call.
  static const auto icon16 = DrawIcon<16>();
  static const auto icon32 = DrawIcon<32>();
  if (id != IDR_MAINFRAME) return {};
  if (size == 16) return icon16;
  if (size == 32) return icon32;
  return {};
}
