/*
 * Translates between key names and DIK_ codes by way of SDL scancodes: SDL supplies the names, the
 * scancode table the codes.
 */
#include "platform/input/key_names.h"

#include <SDL.h>

#include "platform/input/scancode_table.h"

namespace platform {

std::optional<std::uint8_t> DikFromKeyName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // SDL reads up to a terminator, which a string_view does not promise.
  const std::string terminated(name);
  const std::uint8_t dik = DikFromScancode(SDL_GetScancodeFromName(terminated.c_str()));
  if (dik == 0) return std::nullopt;
  return dik;
}

std::string KeyNameOfDik(std::uint8_t dik) {
  const int scancode = ScancodeFromDik(dik);
  if (scancode == SDL_SCANCODE_UNKNOWN) return "";
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

}  // namespace platform
