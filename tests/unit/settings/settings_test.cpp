// Reading settings.ini as a player may write it, and writing a change
// into it without disturbing the rest. A small table of actions and key
// names stands in for the game's.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "settings/settings_document.h"

namespace {

// The modes in which a key is used. Two actions clash over a key when they share a mode.
constexpr std::uint32_t kMenu = 1, kPlay = 2;

// An action's place in this table is also its index in Settings::keys, so reordering the entries
// changes the expected key lists below. The number is the default key code.
constexpr std::array<KeyAction, 4> kActions{{
    {"start", 3, kMenu},
    {"left", 1, kPlay},
    {"right", 2, kPlay},
    {"turn", 3, kPlay},  // the start key again, in another mode
}};

class FakeNames : public KeyNames {
 public:
  std::optional<std::uint8_t> Code(std::string_view name) const override {
    for (const auto& [code, known] : kNames) {
      if (SameName(known, name)) return code;
    }
    return std::nullopt;
  }
  // `at` throws for a code outside the map, so tests may use codes 1 to 6 only.
  std::string Name(std::uint8_t code) const override { return kNames.at(code); }

 private:
  const std::map<std::uint8_t, std::string> kNames{{1, "Left"}, {2, "Right"}, {3, "S"},
                                                   {4, "Z"},    {5, "="},     {6, "Space"}};
};
// Inside the class the name kNames means its private map; from here on it means this object.
const FakeNames kNames;

Settings Read(std::string_view text, std::vector<std::string>* problems) {
  return ReadSettings(SettingsDocument::Parse(text), kActions, kNames, problems);
}

TEST(Settings, NoFileMeansDefaults) {
  std::vector<std::string> problems;
  const Settings settings = Read("", &problems);
  EXPECT_EQ(settings, DefaultSettings(kActions));
  EXPECT_EQ(settings.musicVolume, 100);
  EXPECT_EQ(settings.effectsVolume, 100);
  EXPECT_FALSE(settings.musicMuted || settings.effectsMuted || settings.fullScreen);
  EXPECT_FALSE(settings.watchSkin);
  // Defaults in table order: start 3, left 1, right 2, turn 3.
  EXPECT_EQ(settings.keys, (std::vector<std::uint8_t>{3, 1, 2, 3}));
  EXPECT_TRUE(problems.empty());
}

TEST(Settings, AnyCaseAndSpacingApplies) {
  std::vector<std::string> problems;
  // The text mixes a byte order mark, both kinds of line end, odd capitals and loose spacing. In
  // "Start = =" the first equals sign separates and the second is the value, the key with code 5.
  const Settings settings = Read(
      "\xEF\xBB\xBF; mine\r\n"
      "[Sound]\r\n"
      "  MUSIC=40\r\n"
      "music_muted = Yes\n"
      "effects = 0\n"
      "[display]\n"
      "fullscreen = on\n"
      "Skin_Megabytes = 4096\n"
      "watch_skin = yes\n"
      "[keys]\n"
      "Letters_By_Position = yes\n"
      "left = right\n"
      "right = Left\n"  // a swap: no clash once both apply
      "Start = =\n",
      &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(settings.musicVolume, 40);
  EXPECT_TRUE(settings.musicMuted);
  EXPECT_EQ(settings.effectsVolume, 0);
  EXPECT_FALSE(settings.effectsMuted);
  EXPECT_TRUE(settings.fullScreen);
  EXPECT_EQ(settings.skinMegabytes, 4096);
  EXPECT_TRUE(settings.watchSkin);
  EXPECT_TRUE(settings.lettersByPosition);
  // start is 5, left takes Right (2), right takes Left (1), and turn keeps its default 3.
  EXPECT_EQ(settings.keys, (std::vector<std::uint8_t>{5, 2, 1, 3}));
}

struct ProblemCase {
  const char* name;
  const char* text;
  const char* problem;  // part of the one message expected
  // A function rather than a value, so the expected settings are built when the test runs and not
  // while the case table is initialised.
  Settings (*expected)();
};
void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

Settings Defaults() {
  return DefaultSettings(kActions);
}
// The line after each bad one still applies: effects = 30.
Settings DefaultsWithEffects30() {
  // 30 differs from the default of 100, so reading that stopped at the bad line would show.
  Settings settings = Defaults();
  settings.effectsVolume = 30;
  return settings;
}

class SettingsProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(SettingsProblem, IsReportedAndDefaulted) {
  const ProblemCase& c = GetParam();
  std::vector<std::string> problems;
  const Settings settings = Read(c.text, &problems);
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back());
  EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  // rfind from position 0 matches at the start alone, so the message has to open with its line
  // number.
  EXPECT_EQ(problems[0].rfind("line ", 0), 0u) << problems[0];
  EXPECT_EQ(settings, c.expected());
}

// Most texts end with a good "effects = 30", which must survive the bad line before it. The values
// 101, 100 and 65537 lie just outside or below their ranges of 0 to 100 and 256 to 65536. In
// "GivenTwice" the first value wins, so 70 is ignored. In "ClashWithADefault" turn asks for the
// key that left holds by default; the written line gives way, turn goes back to S, and left causes
// no second message.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsProblem,
    ::testing::Values(
        ProblemCase{"UnknownSetting", "[sound]\nloudness = 3\neffects = 30\n",
                    "unknown setting \"loudness\"", DefaultsWithEffects30},
        ProblemCase{"UnknownSection", "[colours]\nwell = red\n[sound]\neffects = 30\n",
                    "unknown section [colours]", DefaultsWithEffects30},
        ProblemCase{"BeforeAnySection", "music = 3\n[sound]\neffects = 30\n", "before any section",
                    DefaultsWithEffects30},
        ProblemCase{"WordForVolume", "[sound]\nmusic = loud\neffects = 30\n",
                    "\"loud\" is no volume for music (0 to 100); 100 is used",
                    DefaultsWithEffects30},
        ProblemCase{"VolumePast100", "[sound]\nmusic = 101\neffects = 30\n", "is no volume",
                    DefaultsWithEffects30},
        ProblemCase{"NegativeVolume", "[sound]\nmusic = -5\neffects = 30\n", "is no volume",
                    DefaultsWithEffects30},
        ProblemCase{
            "SkinMemoryBelowTheDefault", "[display]\nskin_megabytes = 100\n[sound]\neffects = 30\n",
            "\"100\" is no size in megabytes for skin_megabytes (256 to 65536); 256 is used",
            DefaultsWithEffects30},
        ProblemCase{"SkinMemoryPastTheMost",
                    "[display]\nskin_megabytes = 65537\n[sound]\neffects = 30\n",
                    "is no size in megabytes", DefaultsWithEffects30},
        ProblemCase{"NotYesOrNo", "[display]\nfullscreen = maybe\n[sound]\neffects = 30\n",
                    "not yes or no for fullscreen; no is used", DefaultsWithEffects30},
        ProblemCase{"LettersNotYesOrNo",
                    "[keys]\nletters_by_position = maybe\n[sound]\neffects = 30\n",
                    "not yes or no for letters_by_position; no is used", DefaultsWithEffects30},
        ProblemCase{"LettersOutsideKeys",
                    "[display]\nletters_by_position = yes\n[sound]\neffects = 30\n",
                    "unknown setting \"letters_by_position\" in [display]", DefaultsWithEffects30},
        ProblemCase{"Malformed", "[sound]\njust words\neffects = 30\n",
                    "neither \"[section]\" nor \"key = value\"", DefaultsWithEffects30},
        ProblemCase{"UnclosedSection", "[sound\n[sound]\neffects = 30\n", "neither",
                    DefaultsWithEffects30},
        ProblemCase{"GivenTwice", "[sound]\neffects = 30\neffects = 70\n",
                    "effects is given again; the first one applies", DefaultsWithEffects30},
        ProblemCase{"UnknownAction", "[keys]\njump = Space\n[sound]\neffects = 30\n",
                    "unknown action \"jump\"", DefaultsWithEffects30},
        ProblemCase{"UnknownKeyName", "[keys]\nleft = Lefty\n[sound]\neffects = 30\n",
                    "\"Lefty\" is no key for left; the default Left is used",
                    DefaultsWithEffects30},
        ProblemCase{"EmptyKeyName", "[keys]\nleft =\n[sound]\neffects = 30\n", "is no key for left",
                    DefaultsWithEffects30},
        ProblemCase{"ClashWithADefault", "[keys]\nturn = Left\n[sound]\neffects = 30\n",
                    "line 2: turn = Left clashes with left; the default S is used",
                    DefaultsWithEffects30}),
    [](const auto& info) { return std::string(info.param.name); });

// A file's bytes reach the terminal only as text: what would move the
// cursor, retitle the terminal or vanish from sight is shown escaped, and
// a NUL is named for what it is.
TEST(Settings, ProblemsShowControlCharactersEscapedAndNameANul) {
  using namespace std::string_literals;
  // Texts with a NUL need the `s` suffix, since a plain literal would end at it when converted to
  // a string. The literal after \x9B is split because the digits of "31m" would otherwise be read
  // as part of the hex escape. In that case the bytes C2 9B form the control character U+009B and
  // are escaped as one, FF is not valid UTF-8 and is escaped as a byte, and C3 A9 is a printable
  // letter and stays.
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"[sound]\nmusic = 50\x1B]0;owned\x07\n",
       "line 2: \"50\\x1B]0;owned\\x07\" is no volume for music (0 to 100); 100 is used"},
      {"[sound]\nmusic = 50\0\n"s,
       "line 2: the value of music holds a NUL byte (\"50\\0\"); 100 is used"},
      {"[display]\nfullscreen = y\0es\n"s,
       "line 2: the value of fullscreen holds a NUL byte (\"y\\0es\"); no is used"},
      {"[keys]\nleft = \0\n"s,
       "line 2: the value of left holds a NUL byte (\"\\0\"); the default Left is used"},
      {"[s\x1B[2Jound]\n", "line 1: unknown section [s\\x1B[2Jound]; its lines are ignored"},
      {"[sound]\nmu\rsic = 5\n", "line 2: unknown setting \"mu\\rsic\" in [sound]; ignored"},
      {"[sound]\nmusic = \xC2\x9B"
       "31m \xFF\xC3\xA9\n",
       "line 2: \"\\u009B31m \\xFF\xC3\xA9\" is no volume for music (0 to 100); 100 is used"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    Read(c.text, &problems);
    ASSERT_EQ(problems.size(), 1u) << c.problem;
    // The whole message is compared, so a raw control byte anywhere in it would fail the test.
    EXPECT_EQ(problems[0], c.problem);
  }
}

TEST(Settings, TwoClashingBindingsFallBack) {
  std::vector<std::string> problems;
  // Both lines were written by the player, so neither wins: left returns to 1 and right to 2, with
  // one message for each. The unrelated start = Space still applies as 6.
  const Settings settings = Read("[keys]\nleft = Z\nright = Z\nstart = Space\n", &problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("line 2: left = Z clashes with right"), std::string::npos);
  EXPECT_NE(problems[1].find("line 3: right = Z clashes with left"), std::string::npos);
  EXPECT_EQ(settings.keys, (std::vector<std::uint8_t>{6, 1, 2, 3}));
}

TEST(Settings, ProblemsComeInTheOrderOfTheFile) {
  std::vector<std::string> problems;
  Read("[keys]\nturn = Left\n[colours]\n[sound]\nmusic = loud\n", &problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].rfind("line 2: turn = Left clashes", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("line 3: unknown section", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("line 5: \"loud\"", 0), 0u) << problems[2];
}

TEST(Settings, AKeyMayServeTwoScreens) {
  std::vector<std::string> problems;
  const Settings settings = Read("[keys]\nstart = Z\nturn = Z\n", &problems);
  EXPECT_TRUE(problems.empty());
  // start and turn both become 4 without a clash, because one belongs to kMenu and the other to
  // kPlay.
  EXPECT_EQ(settings.keys, (std::vector<std::uint8_t>{4, 1, 2, 4}));
}

TEST(Settings, DefaultTextReadsBack) {
  const std::string text = DefaultSettingsText(kActions, kNames);
  std::vector<std::string> problems;
  // The generated text must parse to the same settings as no file at all, without a single
  // complaint.
  EXPECT_EQ(Read(text, &problems), Defaults());
  EXPECT_TRUE(problems.empty());
  for (const char* line :
       {"music = 100\n", "effects_muted = no\n", "fullscreen = no\n", "skin_megabytes = 256\n",
        "letters_by_position = no\n", "start = S\n", "turn = S\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(Settings, AChangeRewritesOnlyItsLines) {
  const std::string text =
      "; my settings\n"
      "[sound]\n"
      "Music = loud   \n"
      "effects_muted = yes ; not a comment, a bad value\n"
      "\n"
      "; the screen\n"
      "[display]\n"
      "fullscreen = yes\n";
  SettingsDocument document = SettingsDocument::Parse(text);
  // Problems may be null when the caller does not want them. "loud" reads as the default 100, and
  // the bad effects_muted line as no.
  const Settings before = ReadSettings(document, kActions, kNames, nullptr);
  Settings after = before;
  after.musicVolume = 90;
  after.musicMuted = true;
  // Index 1 is left, and code 4 is Z.
  after.keys[1] = 4;
  after.lettersByPosition = true;
  // What gets written is the difference between the two settings. effects_muted is no in both, so
  // its bad line is left as the player wrote it.
  WriteChangedSettings(before, after, kActions, kNames, &document);
  // A changed line keeps the player's spelling of "Music" and loses its trailing spaces. The new
  // music_muted goes after the last setting of its section, ahead of the blank line, and the
  // missing [keys] section is added at the end after a blank line of its own.
  EXPECT_EQ(document.Text(),
            "; my settings\n"
            "[sound]\n"
            "Music = 90\n"
            "effects_muted = yes ; not a comment, a bad value\n"
            "music_muted = yes\n"
            "\n"
            "; the screen\n"
            "[display]\n"
            "fullscreen = yes\n"
            "\n"
            "[keys]\n"
            "letters_by_position = yes\n"
            "left = Z\n");
  std::vector<std::string> problems;
  const Settings reread = ReadSettings(document, kActions, kNames, &problems);
  EXPECT_EQ(reread.musicVolume, 90);
  EXPECT_TRUE(reread.musicMuted);
  EXPECT_EQ(reread.keys[1], 4);
  // Just the effects_muted line is still reported; "loud" was replaced by 90.
  EXPECT_EQ(problems.size(), 1u) << "the player's own bad value stays theirs";
}

}  // namespace
