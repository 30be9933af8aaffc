// The game's command line: what the player asked for, and the usage text.
// Plain data; main() acts on it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct CommandLine {
  enum Action {
    Play,         // run the game
    ShowHelp,     // --help: the usage on standard output, exit 0
    ShowVersion,  // --version
    Refuse,       // a bad command line: RefusalText on standard error, exit 2
    CheckSkin,    // --check-skin DIR: the skin's problems, no window; exit 0 or 1
  };
  Action action = Play;
  std::optional<bool> fullScreen;  // --fullscreen / --window; the last one given wins
  std::optional<std::string> skinFolder;
  bool sound = true;                      // --no-sound: no music and no effects
  std::optional<std::string> replayFile;  // --replay FILE: watch it, then end
  bool replayOverlay = true;              // --no-overlay: watch without it
  bool watchSkin = false;   // --watch-skin: the skin is loaded again when its files change
  std::string checkFolder;  // CheckSkin's folder
  std::string error;
};

// `arguments` without the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// `program` is the name to show, as the player typed it.
std::string UsageText(std::string_view program);

// A refused command line in two lines: `program`: `error`, and where the
// usage is (--help), not the usage itself.
std::string RefusalText(std::string_view program, std::string_view error);
