/*
 * Chooses a key's DIK_ code from what it types or from where it sits. By label, a typed Latin
 * letter wins, then the US key for a symbol typed on a letter's place, and last the place itself.
 */
#include "platform/input/key_reading.h"

#include <SDL.h>

#include "platform/input/scancode_table.h"

namespace platform {
namespace {

bool IsLetterPlace(int scancode) {
  return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}

// The US key that types `keycode` unshifted, of those the main block has
// besides the letters; SDL_SCANCODE_UNKNOWN for any other.
int UsKeyTyping(std::int32_t keycode) {
  // SDL's scancodes run from 1 to 9 and then 0, so 0 needs its own case.
  if (keycode >= '1' && keycode <= '9') return SDL_SCANCODE_1 + (keycode - '1');
  switch (keycode) {
    case '0':
      return SDL_SCANCODE_0;
    case '-':
      return SDL_SCANCODE_MINUS;
    case '=':
      return SDL_SCANCODE_EQUALS;
    case '[':
      return SDL_SCANCODE_LEFTBRACKET;
    case ']':
      return SDL_SCANCODE_RIGHTBRACKET;
    case '\\':
      return SDL_SCANCODE_BACKSLASH;
    case ';':
      return SDL_SCANCODE_SEMICOLON;
    case '\'':
      return SDL_SCANCODE_APOSTROPHE;
    case '`':
      return SDL_SCANCODE_GRAVE;
    case ',':
      return SDL_SCANCODE_COMMA;
    case '.':
      return SDL_SCANCODE_PERIOD;
    case '/':
      return SDL_SCANCODE_SLASH;
    default:
      return SDL_SCANCODE_UNKNOWN;
  }
}

}  // namespace

std::uint8_t DikOfKey(int scancode, std::int32_t keycode, LetterKeys letters) {
  if (letters == LetterKeys::ByLabel) {
    if (keycode >= 'a' && keycode <= 'z') return DikFromScancode(SDL_SCANCODE_A + (keycode - 'a'));
    // Only letter places are reread by symbol: the French 6 key types "-" unshifted but keeps the
    // code of 6.
    if (IsLetterPlace(scancode)) {
      if (const int us = UsKeyTyping(keycode); us != SDL_SCANCODE_UNKNOWN) {
        return DikFromScancode(us);
      }
    }
  }
  return DikFromScancode(scancode);
}

}  // namespace platform
