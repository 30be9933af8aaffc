// The player's settings file as the frame uses it: read once at start,
// its problems reported on `log` (standard error in the game), and written
// again, atomically, each time a setting changes: under the file's lock,
// into the file as it is then, so that two copies of the game do not undo
// each other's changes. Window thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "player_file/player_file.h"
#include "settings/settings.h"
#include "settings/settings_document.h"

// The names settings.ini gives keys ("Left", "S") and pad buttons ("A",
// "Left Shoulder").
const KeyNames& SettingsKeyNames();
const PadBindings& SettingsPadBindings();

class PlayerSettings {
 public:
  // Files larger than this are not settings files.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  explicit PlayerSettings(std::ostream& log) : log_(log), file_(std::nullopt, kMaxFileBytes, log) {}

  // Reads `file` (none: the defaults, never saved). A missing file gives
  // the defaults; one that cannot be read too, and it is then never
  // written over.
  void Load(std::optional<std::filesystem::path> file);

  const Settings& Current() const { return current_; }

  // Makes `changed` the settings and writes the file when it differs from
  // them; false when nothing changed. Only the settings that changed are
  // written, into the lines of the file as it is now; every other line
  // stays (a file blank or gone gets the whole default text first). A
  // failed write is reported and the change kept for this run.
  bool Change(const Settings& changed);

 private:
  std::ostream& log_;
  PlayerFile file_;
  Settings current_;
};
