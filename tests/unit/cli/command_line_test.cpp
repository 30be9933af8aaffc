// What each command line asks for.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One command line and what it must come to. The arguments start with the first option, without
// the program name. An empty fullScreen means that neither display option was given, which is not
// the same as false, the result of --window. The error text is compared only in rows that expect
// Refuse.
struct LineCase {
  const char* name;
  std::vector<std::string_view> arguments;
  CommandLine::Action action;
  std::optional<bool> fullScreen;
  std::optional<std::string> skin;
  bool sound;
  const char* error;  // part of it, for Refuse
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of LineCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandLineCase : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCase, IsUnderstood) {
  const LineCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action);
  // A refused line is judged by its message alone. The other fields of such a row are fillers and
  // are not compared, so they promise nothing about what the parser leaves in them.
  if (c.action == CommandLine::Refuse) {
    EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    return;
  }
  EXPECT_EQ(line.fullScreen, c.fullScreen);
  EXPECT_EQ(line.skinFolder, c.skin);
  EXPECT_EQ(line.sound, c.sound);
}

using A = CommandLine::Action;
// The rows with two options settle how they combine. Help wins although --version comes first, and
// the later of two display options replaces the earlier one. An unknown option after --help is
// still refused, so the parser may not stop at the first option that decides the action. An option
// with a value takes it from the next argument or after an equals sign, and a value that is empty
// counts as missing. Row names become test names, so they must be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCase,
    ::testing::Values(
        LineCase{"Nothing", {}, A::Play, std::nullopt, std::nullopt, true, ""},
        LineCase{"Help", {"--help"}, A::ShowHelp, std::nullopt, std::nullopt, true, ""},
        LineCase{"ShortHelp", {"-h"}, A::ShowHelp, std::nullopt, std::nullopt, true, ""},
        LineCase{"HelpBeatsVersion",
                 {"--version", "--help"},
                 A::ShowHelp,
                 std::nullopt,
                 std::nullopt,
                 true,
                 ""},
        LineCase{"Version", {"--version"}, A::ShowVersion, std::nullopt, std::nullopt, true, ""},
        LineCase{"FullScreen", {"--fullscreen"}, A::Play, true, std::nullopt, true, ""},
        LineCase{"LastDisplayWins",
                 {"--fullscreen", "--window"},
                 A::Play,
                 false,
                 std::nullopt,
                 true,
                 ""},
        LineCase{"SkinAndNoSound",
                 {"--skin", "my skin", "--no-sound"},
                 A::Play,
                 std::nullopt,
                 "my skin",
                 false,
                 ""},
        LineCase{"SkinWithEquals",
                 {"--skin=/opt/skins/dark"},
                 A::Play,
                 std::nullopt,
                 "/opt/skins/dark",
                 true,
                 ""},
        LineCase{"SkinWithoutFolder",
                 {"--skin"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "--skin needs a folder"},
        LineCase{"SkinWithEmptyFolder",
                 {"--skin="},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "--skin needs a folder"},
        LineCase{"ReplayWithoutFile",
                 {"--replay"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "--replay needs a file"},
        LineCase{"ReplayWithEmptyFile",
                 {"--replay="},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "--replay needs a file"},
        LineCase{"UnknownOption",
                 {"--fullscreen", "--turbo"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "unknown option \"--turbo\""},
        LineCase{"UnknownAfterHelp",
                 {"--help", "-x"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "unknown option \"-x\""},
        LineCase{"CheckSkinWithoutFolder",
                 {"--check-skin"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "--check-skin needs a folder"},
        LineCase{"StrayWord",
                 {"level3"},
                 A::Refuse,
                 std::nullopt,
                 std::nullopt,
                 true,
                 "unexpected \"level3\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The checker and the watch: a folder to check beats playing, help beats
// both, and --watch-skin only marks the game it goes with.
TEST(CommandLine, SkinCheckAndWatch) {
  const auto parse = [](std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
  };
  CommandLine line = parse({"--watch-skin", "--check-skin", "my skin"});
  EXPECT_EQ(line.action, CommandLine::CheckSkin);
  EXPECT_EQ(line.checkFolder, "my skin");
  // The folder check wins even with --version behind it, and the next line shows --help winning
  // from the last place, so rank decides here and not order.
  line = parse({"--check-skin=/opt/skin", "--version"});
  EXPECT_EQ(line.action, CommandLine::CheckSkin);
  EXPECT_EQ(line.checkFolder, "/opt/skin");
  EXPECT_EQ(parse({"--check-skin", "a", "--help"}).action, CommandLine::ShowHelp);
  // Watching leaves the action at Play and only sets its own flag, which stays false when the
  // option is absent.
  line = parse({"--skin", "a", "--watch-skin"});
  EXPECT_EQ(line.action, CommandLine::Play);
  EXPECT_TRUE(line.watchSkin);
  EXPECT_FALSE(parse({}).watchSkin);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText("/usr/games/morvelan");
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // text begins with the usage line, including the program name as it was passed in.
  EXPECT_EQ(usage.rfind("Usage: /usr/games/morvelan [OPTION]...\n", 0), 0u);
  // The list is kept by hand: a new option is checked only once it is added here. The last three
  // entries are not options but file and folder names that the help must mention too. The replay
  // option is looked up in the test below.
  for (const char* option :
       {"--fullscreen", "--window", "--skin DIR", "--no-sound", "--help", "--version",
        "--watch-skin", "--check-skin DIR", "skins.md", "settings.ini", "morvelan/scores"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, AReplayIsWatchedWithOrWithoutTheOverlay) {
  const std::vector<std::string_view> plain{"--replay", "my game.replay"};
  const CommandLine line = ParseCommandLine(plain);
  EXPECT_EQ(line.action, CommandLine::Play);
  EXPECT_EQ(line.replayFile, "my game.replay");
  EXPECT_TRUE(line.replayOverlay);
  // The overlay is switched off before the replay is named, so the flag must hold whatever follows
  // it. The file comes after an equals sign here and as a separate argument above.
  const std::vector<std::string_view> clean{"--no-overlay", "--replay=a.replay", "--no-sound"};
  const CommandLine bare = ParseCommandLine(clean);
  EXPECT_EQ(bare.replayFile, "a.replay");
  EXPECT_FALSE(bare.replayOverlay);
  EXPECT_FALSE(bare.sound);
  EXPECT_NE(UsageText("morvelan").find("--replay FILE"), std::string::npos);
}

// A refusal is the reason and a pointer to --help, never the whole usage.
TEST(CommandLine, RefusalIsOneLineAndThePointerToHelp) {
  EXPECT_EQ(RefusalText("/usr/games/morvelan", "unknown option \"-x\""),
            "/usr/games/morvelan: unknown option \"-x\"\n"
            "Try '/usr/games/morvelan --help' for the options.\n");
  // With an empty program name both lines fall back to "morvelan", so the hint still shows a
  // command that can be typed.
  EXPECT_EQ(RefusalText("", "--skin needs a folder"),
            "morvelan: --skin needs a folder\nTry 'morvelan --help' for the options.\n");
}

}  // namespace
