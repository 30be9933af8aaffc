/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and builds the
 * texts for a refusal and for the usage. Options only fill in fields of the result: nothing here
 * prints, opens a file or checks that a folder exists. The first argument that cannot be accepted
 * ends the pass with a refusal.
 */
#include "cli/command_line.h"

namespace {

// Starts from a fresh CommandLine, so whatever was parsed before the bad argument is dropped; even
// an earlier --help gives way to the refusal.
CommandLine Refused(std::string error) {
  CommandLine refused;
  refused.action = CommandLine::Refuse;
  refused.error = std::move(error);
  return refused;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Set without a test, so help wins over --version and --check-skin wherever it stands among
      // them.
      line.action = CommandLine::ShowHelp;
    } else if (argument == "--version") {
      // Replaces only Play, so an earlier --help or --check-skin keeps its action.
      if (line.action == CommandLine::Play) line.action = CommandLine::ShowVersion;
    } else if (argument == "--fullscreen") {
      // fullScreen stays empty unless this option or --window appears, which keeps "not asked"
      // apart from an explicit false.
      line.fullScreen = true;
    } else if (argument == "--window") {
      line.fullScreen = false;
    } else if (argument == "--no-sound") {
      line.sound = false;
    } else if (argument == "--watch-skin") {
      line.watchSkin = true;
    } else if (argument == "--check-skin" || argument.starts_with("--check-skin=")) {
      std::string_view folder;
      if (argument == "--check-skin") {
        if (i + 1 >= arguments.size()) return Refused("--check-skin needs a folder");
        // Takes the next argument whatever it looks like, so "--check-skin --help" names a folder
        // "--help"; the increment keeps the loop from parsing it again.
        folder = arguments[++i];
      } else {
        // 13 is the length of "--check-skin=", so "--check-skin=a" leaves "a".
        folder = argument.substr(13);
      }
      // Both forms arrive here: this catches "--check-skin=" as well as an empty separate
      // argument.
      if (folder.empty()) return Refused("--check-skin needs a folder");
      line.checkFolder = std::string(folder);
      // Outranks --version but not --help, in either order.
      if (line.action == CommandLine::Play || line.action == CommandLine::ShowVersion) {
        line.action = CommandLine::CheckSkin;
      }
    } else if (argument == "--skin" || argument.starts_with("--skin=")) {
      std::string_view folder;
      if (argument == "--skin") {
        if (i + 1 >= arguments.size()) return Refused("--skin needs a folder");
        folder = arguments[++i];
      } else {
        folder = argument.substr(7);
      }
      if (folder.empty()) return Refused("--skin needs a folder");
      line.skinFolder = std::string(folder);
    } else if (argument == "--replay" || argument.starts_with("--replay=")) {
      std::string_view file;
      if (argument == "--replay") {
        if (i + 1 >= arguments.size()) return Refused("--replay needs a file");
        file = arguments[++i];
      } else {
        file = argument.substr(9);
      }
      if (file.empty()) return Refused("--replay needs a file");
      line.replayFile = std::string(file);
    } else if (argument == "--no-overlay") {
      line.replayOverlay = false;
    } else {
      // "-x" gives: unknown option "-x"; a bare "x" gives: unexpected "x". An empty argument also
      // ends here, as unexpected.
      return Refused(std::string(argument.starts_with("-") ? "unknown option " : "unexpected ") +
                     "\"" + std::string(argument) + "\"");
    }
  }
  return line;
}

std::string RefusalText(std::string_view program, std::string_view error) {
  const std::string name(program.empty() ? "morvelan" : program);
  return name + ": " + std::string(error) + "\nTry '" + name + " --help' for the options.\n";
}

std::string UsageText(std::string_view program) {
  const std::string name(program.empty() ? "morvelan" : program);
  return "Usage: " + name +
         " [OPTION]...\n"
         "Morvelan, a falling-block puzzle game.\n"
         "\n"
         "  --fullscreen   start in full screen\n"
         "  --window       start in a window, whatever the settings say\n"
         "  --skin DIR     use the skin in DIR (its layout.ini and bitmaps, and its\n"
         "                 Sounds/ if it has one)\n"
         "  --no-sound     play without music and sound effects\n"
         "  --replay FILE  watch the replay in FILE (a game kept in\n"
         "                 $XDG_DATA_HOME/morvelan/replays/), then exit\n"
         "  --no-overlay   watch it without the overlay of speed, time and keys\n"
         "  --watch-skin   load the skin again whenever one of its files changes, and\n"
         "                 show what is wrong with it over the game until it loads\n"
         "  --check-skin DIR\n"
         "                 list every problem of the skin in DIR, one a line as\n"
         "                 file:line: what, without starting the game; exit 0 when\n"
         "                 it loads, 1 when it does not\n"
         "  --help         show this text and exit\n"
         "  --version      show the version and exit\n"
         "\n"
         "Settings are read from $XDG_CONFIG_HOME/morvelan/settings.ini\n"
         "(~/.config/morvelan/), the best scores kept in $XDG_DATA_HOME/morvelan/scores\n"
         "(~/.local/share/morvelan/). How to make a skin: the guide skins.md with\n"
         "the game's documentation (/usr/share/doc/morvelan/).\n";
}
