// The player's settings: the two volumes and their mutes, full screen at
// start, the memory a skin may take, how letter keys are read, and a key
// for every action. Read
// from and written into the text of settings.ini (SettingsDocument); the
// defaults are the game as it always was. Plain data: the actions and the
// key names come from the caller, so this knows nothing of SDL or of the
// game's modes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_document.h"

// One action a key can be bound to.
struct KeyAction {
  std::string_view name;    // its key in the [keys] section
  std::uint8_t defaultKey;  // the game's own key code
  std::uint32_t modes;      // where it acts, one bit per mode; two actions
                            // clash when they share a key and a mode
};

// Key codes to and from the names a player writes ("Left", "S", "Space").
class KeyNames {
 public:
  // Nothing for a name that is no key.
  virtual std::optional<std::uint8_t> Code(std::string_view name) const = 0;
  virtual std::string Name(std::uint8_t code) const = 0;

 protected:
  ~KeyNames() = default;
};

struct Settings {
  static constexpr int kMaxVolume = 100;

  int musicVolume = kMaxVolume;  // 0 to 100; 100 is the game's own level
  bool musicMuted = false;
  int effectsVolume = kMaxVolume;  // 0 to 100
  bool effectsMuted = false;
  bool fullScreen = false;  // at start
  // What the skin's pictures may take once decoded, in MiB; a skin beyond
  // it is refused. Far above any real skin; a player may raise it.
  static constexpr int kDefaultSkinMegabytes = 256;
  static constexpr int kMaxSkinMegabytes = 65536;
  int skinMegabytes = kDefaultSkinMegabytes;
  // For skin makers: the skin is loaded again whenever one of its files
  // changes (as --watch-skin does).
  bool watchSkin = false;
  // Letter keys by their place on the keyboard (where a US keyboard has
  // them), not by the letters the player's layout prints on them.
  bool lettersByPosition = false;
  // Replays kept of the games that are not among the best scores (those
  // of the best scores are always kept); the oldest go first.
  static constexpr int kDefaultReplaysKept = 50;
  static constexpr int kMaxReplaysKept = 100000;
  int replaysKept = kDefaultReplaysKept;
  std::vector<std::uint8_t> keys;  // one per action, in the actions' order

  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings DefaultSettings(std::span<const KeyAction> actions);

// The settings of `document`. Each unknown section or key, bad value,
// repeated key and binding that clashes with another is described in
// `problems` ("line 7: ...") and the default is used for it; the rest of
// the file applies.
Settings ReadSettings(const SettingsDocument& document, std::span<const KeyAction> actions,
                      const KeyNames& names, std::vector<std::string>* problems);

// A whole settings file holding the defaults, with a word on each setting:
// what a player finds to edit the first time the game writes one.
std::string DefaultSettingsText(std::span<const KeyAction> actions, const KeyNames& names);

// Writes into `document` the values of `after` that differ from `before`;
// every other line stays as the player wrote it.
void WriteChangedSettings(const Settings& before, const Settings& after,
                          std::span<const KeyAction> actions, const KeyNames& names,
                          SettingsDocument* document);
