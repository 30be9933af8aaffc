/*
 * Builds one run's options from the user folders and the command line; each folder is looked up on
 * its own, so one that is missing leaves only its own file unset.
 */
#include "app/game_options.h"

#include "platform/paths/user_folders.h"

GameOptions OptionsForRun(const CommandLine& line, std::optional<std::wstring> skinFolder) {
  GameOptions options;
  if (const auto config = platform::UserConfigFolder()) {
    options.settingsFile = *config / "morvelan" / "settings.ini";
  }
  if (const auto data = platform::UserDataFolder()) {
    options.scoresFile = *data / "morvelan" / "scores";
  }
  if (const auto state = platform::UserStateFolder()) {
    options.windowFile = *state / "morvelan" / "window.ini";
  }
  options.skinFolder = std::move(skinFolder);
  options.fullScreen = line.fullScreen;
  options.sound = line.sound;
  return options;
}
