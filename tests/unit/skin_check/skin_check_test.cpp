// The checker on the built skin, and on that skin broken one way at a
// time: each problem is found once, on its line, and the verdict is the
// loader's (a refused value or bitmap stops the skin, the rest do not).
#include "skin_check/skin_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/video/video_device.h"
#include "skin_files.h"
#include "view/morvelan_view.h"

namespace {

using skin_test::fs::path;

// The line `line` of `section` ("" for any) in the layout's text.
std::size_t LineIn(const std::string& text, const std::string& section, const std::string& line) {
  // An empty `line` stands for a problem that has no line, as with a missing section or a sound
  // file; 0 is the number `p.line` must then hold.
  if (line.empty()) return 0;
  // The search starts at the section's header but runs on to the end of the text, not to the next
  // header. With "[board]", an x=300 above that header is passed over, while one in a later
  // section would still match if [board] had none.
  const std::size_t from = section.empty() ? 1 : skin_test::LineOf(text, section);
  std::size_t number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    ++number;
    // Whole lines are compared, case included, so X=60 is told apart from x=60.
    if (number >= from && text.compare(at, end - at, line) == 0) return number;
    // Text that ends in a line break has one more, empty line after it, which is why the loop
    // still runs when `at` equals the size; this break ends it there.
    if (end == text.size()) break;
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return 0;
}

// `layout` with the first line `line` of `section` ("" for any) replaced
// by `with` (CRLF lines; empty: the line goes).
std::string Edited(const std::string& layout, const std::string& section, const std::string& line,
                   const std::string& with) {
  const std::size_t number = LineIn(layout, section, line);
  // ASSERT would need a function returning void. With number 0 the loop below replaces nothing, as
  // `n` is already 1 at the first line, and the layout comes back unchanged with the failure
  // recorded.
  EXPECT_NE(number, 0u) << "no " << line << " in " << section;
  std::string out;
  std::size_t n = 0;
  for (std::size_t at = 0; at < layout.size();) {
    std::size_t end = layout.find('\n', at);
    // Each piece keeps its own line break, so untouched lines are copied byte for byte. Pieces end
    // at LF alone whereas LineIn also counts a bare CR, so the two counts agree only for a layout
    // without bare CRs.
    end = end == std::string::npos ? layout.size() : end + 1;
    if (++n == number) {
      // `with` may hold several lines: "x=300\r\ncolour=3" puts two in place of one and moves all
      // later lines down by one.
      if (!with.empty()) out += with + "\r\n";
    } else {
      out += layout.substr(at, end - at);
    }
    at = end;
  }
  return out;
}

struct Edit {
  std::string section, line, with;
};
// The place is given by the line's text, not its number, so a row stays right when its edit shifts
// lines or the built layout gains some.
struct Expected {
  std::string file, section, line;  // the line it is on, in the edited layout.ini
  std::string what;                 // a part of its text
  int stops = -1;                   // whether it stops the skin; -1: as the skin's verdict says
};
// `edits` are applied to layout.ini in order, each on the result of the one before. `files` are
// written or removed after that, which is how LayoutMissing can take away the layout itself.
// `problems` must be complete, since their count is compared too.
struct BrokenSkin {
  std::string name;
  std::vector<Edit> edits;
  std::vector<std::pair<std::string, std::optional<std::string>>> files;  // none: removed
  std::vector<Expected> problems;
  bool loads;
};

std::vector<BrokenSkin> BrokenSkins() {
  using skin_test::SolidBmp;
  using skin_test::Wav;
  const std::string layout = "layout.ini";
  // KeyRepeated and SectionRepeated write the second name in another case (X after x, [Board]
  // beside [board]), so they also check that the checker matches names whatever their case.
  // SectionMissing renames a header, which gives two problems: the section that is gone and the
  // unknown one in its place.
  return {
      {"KeyMissing",
       {{"[images]", "t=Skin\\t.bmp", ""}},
       {},
       {{layout, "", "[images]", "[images] t is missing"}},
       false},
      {"KeyEmpty",
       {{"[images]", "t=Skin\\t.bmp", "t="}},
       {},
       {{layout, "", "t=", "[images] t is empty"}},
       false},
      {"BitmapMissing",
       {{"[images]", "t=Skin\\t.bmp", "t=Skin\\gone.bmp"}},
       {},
       {{layout, "", "t=Skin\\gone.bmp", "Skin/gone.bmp: missing"}},
       false},
      {"NotABitmap",
       {},
       {{"Skin/t.bmp", "hello"}},
       {{layout, "", "t=Skin\\t.bmp", "Skin/t.bmp: "}},
       false},
      {"CompressedBitmap",
       {},
       {{"Skin/t.bmp", SolidBmp(20, 20, 0x808080, 1)}},
       {{layout, "", "t=Skin\\t.bmp", "Skin/t.bmp: "}},
       false},
      {"BlockTooSmall",
       {},
       {{"Skin/t.bmp", SolidBmp(10, 12, 0x808080)}},
       {{layout, "", "t=Skin\\t.bmp", "Skin/t.bmp: is 10 x 12, smaller than the 20 x 20"}},
       true},
      {"KeyColourNowhere",
       {},
       {{"Skin/pause.bmp", SolidBmp(40, 30, 0xFF0000)}},
       {{layout, "", "pause=Skin\\pause.bmp", "Skin/pause.bmp: no pixel is pure green"}},
       true},
      {"BoxKeyMissing",
       {{"[store]", "height=100", ""}},
       {},
       {{layout, "", "[store]", "[store] height is missing"}},
       false},
      {"BoxValueMinusOne",
       {{"[board]", "x=300", "x=-1"}},
       {},
       {{layout, "[board]", "x=-1", "[board] x is -1"}},
       false},
      {"BoxValueOutOfRange",
       {{"[board]", "width=200", "width=99999999"}},
       {},
       {{layout, "[board]", "width=99999999", "[board] width is out of range"}},
       false},
      {"SectionMissing",
       {{"", "[name]", "[nom]"}},
       {},
       {{layout, "", "", "[name] is missing"}, {layout, "", "[nom]", "unknown section [nom]", 0}},
       false},
      {"UnknownKey",
       {{"[board]", "x=300", "x=300\r\ncolour=3"}},
       {},
       {{layout, "[board]", "colour=3", "unknown key \"colour\" in [board]"}},
       true},
      {"UnknownSection",
       {{"", "[name]", "[extras]\r\nshade=1\r\n[name]"}},
       {},
       {{layout, "", "[extras]", "unknown section [extras]"}},
       true},
      {"KeyRepeated",
       {{"[score]", "x=50", "x=50\r\nX=60"}},
       {},
       {{layout, "[score]", "X=60", "X again in [score]: the game reads only the first"}},
       true},
      {"SectionRepeated",
       {{"", "[name]", "[Board]\r\nx=1\r\n[name]"}},
       {},
       {{layout, "", "[Board]", "[Board] again"}},
       true},
      {"LineOfNothing",
       {{"[images]", "title=Skin\\title.bmp", "title=Skin\\title.bmp\r\nhello"}},
       {},
       {{layout, "", "hello", "neither [section] nor key=value"}},
       true},
      {"KeyBeforeSections",
       {{"", "; Morvelan default skin. Paths are relative to the game's folder.", "x=1"}},
       {},
       {{layout, "", "x=1", "not in a section"}},
       true},
      {"BoardOffScreen",
       {{"[board]", "y=60", "y=300"}},
       {},
       {{layout, "", "[board]", "[board] reaches outside"}},
       true},
      {"BoxOffScreen",
       {{"[score]", "x=50", "x=700"}},
       {},
       {{layout, "", "[score]", "[score] reaches outside"}},
       true},
      {"PreviewTooSmall",
       {{"[preview1]", "width=120", "width=50"}},
       {},
       {{layout, "", "[preview1]",
         "[preview1] is 50 x 120: a piece shows only in a box of at least 80 x 80"}},
       true},
      {"BoxOverBoard",
       {{"[preview2]", "x=580", "x=400"}},
       {},
       {{layout, "", "[preview2]", "[preview2] lies over the board"}},
       true},
      {"BoxOverBox",
       {{"[store]", "x=100", "x=570"}, {"[store]", "y=170", "y=100"}},
       {},
       {{layout, "", "[store]", "[store] lies over [preview1]"}},
       true},
      {"SoundNotWav",
       {},
       {{"Sounds/move.wav", "hello"}},
       {{"Sounds/move.wav", "", "", "not a WAV file"}},
       true},
      {"SoundMissing",
       {},
       {{"Sounds/bang.wav", std::nullopt}},
       {{"Sounds/bang.wav", "", "", "missing; it stays silent"}},
       true},
      {"SoundFormatUnplayable",
       {},
       {{"Sounds/fade.wav", Wav(2, 1, 22050, 4)}},
       {{"Sounds/fade.wav", "", "", "a sound format the game cannot play (format 2,"}},
       true},
      {"MusicMissing",
       {},
       {{"Sounds/Morvelan.mp3", std::nullopt}},
       {{"Sounds/Morvelan.mp3", "", "", "missing; there is no music"}},
       true},
      {"LayoutMissing", {}, {{"layout.ini", std::nullopt}}, {{layout, "", "", "missing"}}, false},
  };
}

class BrokenSkinTest : public ::testing::TestWithParam<BrokenSkin> {};

TEST_P(BrokenSkinTest, FindsEachProblemOnItsLine) {
  const BrokenSkin& skin = GetParam();
  paths_test::TempFolder folder;
  skin_test::CopyBuiltSkin(folder.Path());
  std::string layout = paths_test::ReadBytes(folder.Path() / "layout.ini");
  for (const Edit& edit : skin.edits) layout = Edited(layout, edit.section, edit.line, edit.with);
  folder.Write("layout.ini", layout);
  for (const auto& [file, bytes] : skin.files) {
    if (bytes) {
      folder.Write(file, *bytes);
    } else {
      skin_test::fs::remove(folder.Path() / file);
    }
  }

  const SkinReport report = CheckSkin(paths_test::Wide(folder.Path()));
  std::string found;
  for (const SkinProblem& p : report.problems) found += p.Text() + "\n";
  // The equal count is what rules out extra problems: the loop below only looks for the expected
  // ones and would pass over any others.
  ASSERT_EQ(report.problems.size(), skin.problems.size()) << found;
  for (const Expected& expected : skin.problems) {
    const std::size_t line = LineIn(layout, expected.section, expected.line);
    // Order is not checked here, and `what` need only be a part of the text. With `stops` at -1
    // the problem must stop loading exactly when the skin does not load: true for KeyMissing,
    // false for UnknownKey. The unknown [nom] in SectionMissing has 0, because it is harmless by
    // itself although the skin fails to load for another reason.
    const bool seen =
        std::any_of(report.problems.begin(), report.problems.end(), [&](const SkinProblem& p) {
          return p.file == expected.file && p.line == line &&
                 p.what.find(expected.what) != std::string::npos &&
                 p.stopsLoading == (expected.stops < 0 ? !skin.loads : expected.stops == 1);
        });
    EXPECT_TRUE(seen) << "wanted " << expected.file << ":" << line << ": " << expected.what
                      << "\nfound:\n"
                      << found;
  }
  EXPECT_EQ(report.Loads(), skin.loads) << found;

  // The game's own loader, on a device without a window, agrees.
  CMorvelanView view;
  view.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  ASSERT_NE(view.device, nullptr);
  // The bitmap paths in layout.ini are relative to the game's folder, so the view must be pointed
  // at the broken copy before it loads the layout.
  view.gameFolder = paths_test::Wide(folder.Path());
  EXPECT_EQ(Succeeded(view.LoadLayout(paths_test::Wide(folder.Path() / "layout.ini"))), skin.loads)
      << view.loadFailure;
  EXPECT_NE(report.Summary().find(skin.loads ? "the skin loads" : "keeping the skin from loading"),
            std::string::npos)
      << report.Summary();
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// characters googletest accepts there, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Skins, BrokenSkinTest, ::testing::ValuesIn(BrokenSkins()),
                         [](const auto& info) { return info.param.name; });

// The table of broken skins rests on this: its exact counts hold only while the unbroken skin has
// no problem of its own.
TEST(SkinCheckTest, BuiltSkinHasNoProblem) {
  const SkinReport report = CheckSkin(paths_test::Wide(path(MORVELAN_RUNTIME_DIR)));
  for (const SkinProblem& p : report.problems) ADD_FAILURE() << p.Text();
  EXPECT_TRUE(report.Loads());
  EXPECT_EQ(report.Summary(), "no problems: the skin loads");
}

TEST(SkinCheckTest, ImagesOverTheMemoryBudgetStopTheSkin) {
  SkinCheckOptions options;
  // 1 << 20 is 1,048,576 bytes, while 800 x 600 pixels at 4 bytes each are 1,920,000, so a single
  // screen is already over the budget.
  options.memoryBytes = 1 << 20;  // the 800 x 600 screens take 1.8 MB each
  const SkinReport report = CheckSkin(paths_test::Wide(path(MORVELAN_RUNTIME_DIR)), options);
  // Several images go past the limit, yet the budget is reported once for the whole skin.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_TRUE(report.problems[0].stopsLoading);
  EXPECT_NE(report.problems[0].what.find("over the 1 MB a skin may take"), std::string::npos)
      << report.problems[0].what;
  CMorvelanView view;
  view.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  view.gameFolder = paths_test::Wide(path(MORVELAN_RUNTIME_DIR));
  // The loader has its own limit, which must be set to the same figure for its verdict to be
  // comparable with the checker's.
  view.skinMemoryBytes = options.memoryBytes;
  EXPECT_TRUE(Failed(view.LoadLayout(paths_test::Wide(path(MORVELAN_RUNTIME_DIR) / "layout.ini"))));
}

// Comparing the whole list of texts also fixes the order, which the table test above leaves open:
// layout problems by line, whatever their kind, then the sound file.
TEST(SkinCheckTest, ProblemsOfEveryKindTogetherInFileOrder) {
  paths_test::TempFolder folder;
  skin_test::CopyBuiltSkin(folder.Path());
  std::string layout = paths_test::ReadBytes(folder.Path() / "layout.ini");
  layout = Edited(layout, "[store]", "height=100", "");
  layout = Edited(layout, "[images]", "z=Skin\\z.bmp", "z=Skin\\gone.bmp");
  // This adds a line after height=100 was taken out of [store], so line numbers from the built
  // layout no longer hold everywhere. `at` below therefore looks each line up in the final text,
  // where the first match in any section counts.
  layout = Edited(layout, "[board]", "x=300", "x=300\r\nshade=2");
  folder.Write("layout.ini", layout);
  folder.Write("Sounds/move.wav", "hello");
  const SkinReport report = CheckSkin(paths_test::Wide(folder.Path()));
  std::vector<std::string> texts;
  for (const SkinProblem& p : report.problems) texts.push_back(p.Text());
  const auto at = [&](const std::string& line) { return std::to_string(LineIn(layout, "", line)); };
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "layout.ini:" + at("z=Skin\\gone.bmp") + ": Skin/gone.bmp: missing",
                       "layout.ini:" + at("shade=2") + ": unknown key \"shade\" in [board]",
                       "layout.ini:" + at("[store]") + ": [store] height is missing",
                       "Sounds/move.wav: not a WAV file the game reads; it stays silent",
                   }));
  // The two that stop the skin are the missing bitmap and the missing height; the unknown key and
  // the unreadable sound do not.
  EXPECT_EQ(report.Summary(), "4 problems, 2 of them keeping the skin from loading");
}

}  // namespace
