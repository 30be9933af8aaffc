/*
 * Translates between key names and DIK_ codes by way of SDL's scancodes, so a name or code without
 * a scancode ends in nullopt or an empty string.
 */
#include "platform/input/key_names.h"

#include <SDL.h>

#include "platform/input/scancode_table.h"

namespace platform {

std::optional<std::uint8_t> DikFromKeyName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // SDL needs a terminated string, which a string_view need not be.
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

std::string KeyLabelOfDik(std::uint8_t dik, LetterKeys letters) {
  const int scancode = ScancodeFromDik(dik);
  if (scancode == SDL_SCANCODE_UNKNOWN) return "";
  const auto place = static_cast<SDL_Scancode>(scancode);
  const bool letter = scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
  // By label, a letter's code follows the letter wherever the layout puts it, so its label is that
  // letter. By position, the Q place on a French layout is labelled A.
  if (letter && letters == LetterKeys::ByLabel) return SDL_GetScancodeName(place);
  // Without a keymap (no video yet) SDL knows no label: the place's name.
  const char* label = SDL_GetKeyName(SDL_GetKeyFromScancode(place));
  return label != nullptr && *label != '\0' ? label : SDL_GetScancodeName(place);
}

}  // namespace platform
