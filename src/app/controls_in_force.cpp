/*
 * Builds the two columns of the controls list twice, once from the keyboard's current bindings and
 * letter labels and once from the defaults, and compares them. Equal lists give an empty result,
 * so the caller receives rows only when they differ from the default ones.
 */
#include "app/controls_in_force.h"

#include <cstdint>
#include <functional>
#include <string>

#include "flow/key_bindings.h"
#include "flow/player_keys.h"
#include "platform/input/key_names.h"

namespace {

using KeyText = std::function<std::string(std::uint8_t)>;

// The screen's font has capitals and ASCII punctuation only.
std::string OnScreen(const std::string& name) {
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes, 0x80 to 0xBF, add nothing: the two bytes C3 A9 become a single question
    // mark.
    if (byte >= 0x80) {
      // One mark for a whole UTF-8 character: its lead byte.
      if (byte >= 0xC0) text += '?';
    } else {
      text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }
  return text;
}

// In the picture's order and words.
KeysInForce Rows(const KeyBindings& keys, const PlayerKeyBindings& player, const KeyText& name) {
  // Headings bypass this helper and have an empty key text.
  const auto row = [&](std::uint8_t key, const char* what) {
    return ControlsRow{OnScreen(name(key)), what};
  };
  KeysInForce rows;
  rows.left = {
      {"", "IN PLAY"},
      row(keys[KeyMoveLeft], "MOVE LEFT"),
      row(keys[KeyMoveRight], "MOVE RIGHT"),
      row(keys[KeySoftDrop], "SOFT DROP"),
      row(keys[KeyHardDrop], "HARD DROP"),
      row(keys[KeyRotateNext], "ROTATE LEFT"),
      row(keys[KeyRotatePrevious], "ROTATE RIGHT"),
      row(keys[KeyStore], "STORE"),
      row(keys[KeyPause], "PAUSE"),
  };
  rows.right = {
      {"", "PAUSED"},
      row(keys[KeyContinue], "CONTINUE"),
      row(keys[KeyQuitToTitle], "QUIT TO TITLE"),
      row(keys[KeyExit], "EXIT"),
      {"", "TITLE, GAME OVER"},
      row(keys[KeyStart], "START A GAME"),
      row(keys[KeyOptions], "OPTIONS"),
      row(player[KeyBestScores], "BEST SCORES"),
      row(keys[KeyExit], "EXIT"),
      {"", "ANYWHERE"},
      row(player[KeyMuteMusic], "MUSIC ON, OFF"),
      row(player[KeyMuteEffects], "EFFECTS ON, OFF"),
      row(player[KeyVolumeDown], "VOLUME DOWN"),
      row(player[KeyVolumeUp], "VOLUME UP"),
  };
  return rows;
}

}  // namespace

KeysInForce ControlsInForce(const FrameKeyboard& keyboard) {
  const platform::LetterKeys letters = keyboard.Letters();
  // The label depends on the letter keys as well as the binding, so rows can differ from the
  // defaults with no key rebound.
  KeysInForce inForce =
      Rows(keyboard.keyBindings, keyboard.playerKeys,
           [letters](std::uint8_t key) { return platform::KeyLabelOfDik(key, letters); });
  // Going through the same function keeps order and wording identical on both sides, so only key
  // texts can make the lists differ.
  const KeysInForce pictured =
      Rows(kDefaultKeyBindings, kDefaultPlayerKeys, platform::KeyNameOfDik);
  // Compares the text as shown, after OnScreen, not the key codes.
  if (inForce == pictured) return {};
  return inForce;
}
