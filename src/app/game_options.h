// What one run of the game uses besides its data: the player's files where
// the XDG rules put them, and what the command line asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/command_line.h"

struct GameOptions {
  // None: the defaults, and nothing is saved (tests leave them so).
  std::optional<std::filesystem::path> settingsFile;
  // None: the best scores of this run are kept in memory only.
  std::optional<std::filesystem::path> scoresFile;
  // None: the window opens at 800 x 600 in the corner and is not remembered.
  std::optional<std::filesystem::path> windowFile;
  // None: no replay is kept.
  std::optional<std::filesystem::path> replaysFolder;
  // --replay FILE: watch it, then end; --no-overlay: without the overlay.
  std::optional<std::filesystem::path> replayFile;
  bool replayOverlay = true;
  // A folder holding layout.ini, Skin/ and Sounds/ in place of the game's.
  std::optional<std::wstring> skinFolder;
  // None: as the settings say.
  std::optional<bool> fullScreen;
  bool sound = true;
  // --watch-skin: the skin is loaded again whenever its files change.
  bool watchSkin = false;
  // The end-to-end checks' frame tap (MORVELAN_FRAME_TAP): the socket of
  // the checker that is handed every frame shown, and whether the frames
  // go through a renderer's texture even where the window surface would
  // serve (MORVELAN_FRAME_TAP_WAY=texture). Players never set them.
  std::optional<std::string> frameTapSocket;
  bool frameTapTexture = false;
};

// $XDG_CONFIG_HOME/morvelan/settings.ini, $XDG_DATA_HOME/morvelan/scores and
// $XDG_STATE_HOME/morvelan/window.ini (or under $HOME), and the command
// line's choices. `skinFolder` must be
// given already checked and made absolute. The frame tap is left to the
// entry, which reads the environment.
GameOptions OptionsForRun(const CommandLine& line, std::optional<std::wstring> skinFolder);

// What the player is told once at the start when some of their files have
// no folder to go in: empty when every one has.
std::string UnkeptFilesNote(const GameOptions& options);
