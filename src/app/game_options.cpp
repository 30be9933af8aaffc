/*
 * Joins the platform's per-user folders and the parsed command line into one set of options; a
 * folder the platform cannot give leaves its paths unset, and the note to the player is built from
 * those gaps alone.
 */
#include "app/game_options.h"

#include <vector>

#include "platform/paths/user_folders.h"

GameOptions OptionsForRun(const CommandLine& line, std::optional<std::wstring> skinFolder) {
  GameOptions options;
  if (const auto config = platform::UserConfigFolder()) {
    options.settingsFile = *config / "morvelan" / "settings.ini";
  }
  if (const auto data = platform::UserDataFolder()) {
    options.scoresFile = *data / "morvelan" / "scores";
    options.replaysFolder = *data / "morvelan" / "replays";
  }
  if (const auto state = platform::UserStateFolder()) {
    options.windowFile = *state / "morvelan" / "window.ini";
  }
  options.skinFolder = std::move(skinFolder);
  options.fullScreen = line.fullScreen;
  options.sound = line.sound;
  if (line.replayFile) options.replayFile = std::filesystem::path(*line.replayFile);
  options.replayOverlay = line.replayOverlay;
  options.watchSkin = line.watchSkin;
  return options;
}

// Replays are not named here: OptionsForRun leaves their folder unset exactly when it leaves
// scoresFile unset.
std::string UnkeptFilesNote(const GameOptions& options) {
  std::vector<std::string> unkept;
  if (!options.settingsFile) unkept.push_back("settings");
  if (!options.scoresFile) unkept.push_back("best scores");
  if (!options.windowFile) unkept.push_back("window's place");
  if (unkept.empty()) return {};
  std::string list = unkept.front();
  for (std::size_t i = 1; i < unkept.size(); ++i) {
    // The last item follows " and ", the ones before it a comma: "settings, best scores and
    // window's place", or with two "settings and best scores".
    list += (i + 1 == unkept.size() ? " and " : ", ") + unkept[i];
  }
  return "no home folder (HOME, or the XDG folder of each, as an absolute path): the " + list +
         " of this run will not be kept";
}
