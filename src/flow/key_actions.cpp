/*
 * Joins the keyboard's two binding arrays into one list that the settings can hold. The table
 * gives each action a name, a default key and its modes, and its position is the shared index: the
 * first thirteen belong to keyBindings, the rest to playerKeys. KeysInUse reads the arrays out in
 * that order and UseKeys writes them back, so a new entry must keep the order of the enums.
 */
#include "flow/key_actions.h"

#include <array>

namespace {

constexpr std::uint32_t kEverywhere = kInMenus | kInPause | kInPlay;

// Same order as the binding table (KeyRole), then PlayerKeyRole.
constexpr std::array<KeyAction, kKeyRoleCount + kPlayerKeyCount> kActions{{
    {"continue", kDefaultKeyBindings[KeyContinue], kInPause},
    {"exit", kDefaultKeyBindings[KeyExit], kInMenus | kInPause},
    {"options", kDefaultKeyBindings[KeyOptions], kInMenus},
    {"pause", kDefaultKeyBindings[KeyPause], kInPlay},
    {"quit", kDefaultKeyBindings[KeyQuitToTitle], kInPause},
    {"start", kDefaultKeyBindings[KeyStart], kInMenus},
    {"left", kDefaultKeyBindings[KeyMoveLeft], kInPlay},
    {"right", kDefaultKeyBindings[KeyMoveRight], kInPlay},
    {"soft_drop", kDefaultKeyBindings[KeySoftDrop], kInPlay},
    {"hard_drop", kDefaultKeyBindings[KeyHardDrop], kInPlay},
    {"turn_clockwise", kDefaultKeyBindings[KeyRotatePrevious], kInPlay},
    {"turn_counterclockwise", kDefaultKeyBindings[KeyRotateNext], kInPlay},
    {"store", kDefaultKeyBindings[KeyStore], kInPlay},
    {"best_scores", kDefaultPlayerKeys[KeyBestScores], kInMenus},
    {"mute_music", kDefaultPlayerKeys[KeyMuteMusic], kEverywhere},
    {"mute_effects", kDefaultPlayerKeys[KeyMuteEffects], kEverywhere},
    {"volume_down", kDefaultPlayerKeys[KeyVolumeDown], kEverywhere},
    {"volume_up", kDefaultPlayerKeys[KeyVolumeUp], kEverywhere},
}};

}  // namespace

std::span<const KeyAction> KeyActions() {
  return kActions;
}

std::vector<std::uint8_t> KeysInUse(const FrameKeyboard& keyboard) {
  std::vector<std::uint8_t> keys(kActions.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Index 12 is the store key in keyBindings; index 13 is playerKeys[0], the best scores.
    keys[i] = i < kKeyRoleCount ? keyboard.keyBindings[i] : keyboard.playerKeys[i - kKeyRoleCount];
  }
  return keys;
}

// A list shorter than the table leaves the remaining bindings as they were; codes past its end are
// ignored.
void UseKeys(std::span<const std::uint8_t> keys, FrameKeyboard& keyboard) {
  for (std::size_t i = 0; i < keys.size() && i < kActions.size(); ++i) {
    if (i < kKeyRoleCount) {
      keyboard.keyBindings[i] = keys[i];
    } else {
      keyboard.playerKeys[i - kKeyRoleCount] = keys[i];
    }
  }
  // Each repeat record holds its own copy of a key code, so without this the repeats would go on
  // following the old keys.
  keyboard.ResetKeyRepeat();
}
