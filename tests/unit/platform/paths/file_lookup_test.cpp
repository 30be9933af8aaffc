/*
 * Checks that a path written in any case finds the real file on a case-sensitive file system, and
 * that opening gives a stream for regular files only, with a reason otherwise. The fixture writes
 * a small tree; tests ask for wide paths under it and compare the answer with the real byte path,
 * so the spelling on disk must come back and not the one asked for. The folding test adds its own
 * folders to the tree, and the last test takes away a folder's permissions for a moment.
 */
#include "platform/paths/file_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/files/regular_file.h"
#include "platform/paths/wide_text.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::TempFolder;
using paths_test::Wide;

// The twins differ only in case, and one folder name holds bytes that are not UTF-8, so the tree
// needs a file system that keeps both as written.
class FileLookup : public testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("Skin/Title.BMP", "title");
    temp_.Write("Skin/Blocks/LINE.bmp", "line");
    temp_.Write("Twins/A.txt", "upper");
    temp_.Write("Twins/a.TXT", "lower");
    temp_.Write("\xC3\x84rger.bmp", "umlaut");
    temp_.Write("Latin1-\xE9t\xE9/Fond.bmp", "not utf-8");
  }
  // In builds the wide path a test asks for, while Real builds the path as it lies on disk, for
  // the expected answers.
  std::wstring In(const std::wstring& relative) const {
    return Wide(temp_.Path()) + L"/" + relative;
  }
  fs::path Real(const std::string& relative) const { return temp_.Path() / relative; }

  TempFolder temp_;
};

TEST_F(FileLookup, FindsEachComponentIgnoringCase) {
  // In wide text a byte that is not UTF-8 appears as 0xDC00 plus the byte, so 0xE9 is 0xDCE9. The
  // letters around it still fold, as the T in the second Latin1 case shows, but the byte itself
  // must match. A path that goes on below a file finds nothing.
  const std::pair<std::wstring, std::optional<fs::path>> cases[] = {
      {L"Skin/Title.BMP", Real("Skin/Title.BMP")},
      {L"skin/title.bmp", Real("Skin/Title.BMP")},
      {L"SKIN/blocks/line.BMP", Real("Skin/Blocks/LINE.bmp")},
      {L"skin", Real("Skin")},
      // Written as it exists: that one, whatever else matches.
      {L"Twins/a.TXT", Real("Twins/a.TXT")},
      // Several match: the byte-wise smallest, so every run picks the same.
      {L"twins/a.txt", Real("Twins/A.txt")},
      // Case is folded beyond ASCII too, as the skin's home systems fold it.
      {L"\u00C4rger.bmp", Real("\xC3\x84rger.bmp")},
      {L"\u00E4RGER.BMP", Real("\xC3\x84rger.bmp")},
      {L"a\u0308rger.bmp", std::nullopt},  // decomposed: another name
      // A folder whose name is not UTF-8 is found by its very bytes.
      {L"Latin1-\xDCE9t\xDCE9/fond.BMP", Real("Latin1-\xE9t\xE9/Fond.bmp")},
      {L"latin1-\xDCE9T\xDCE9/Fond.bmp", Real("Latin1-\xE9t\xE9/Fond.bmp")},
      {L"Skin/missing.bmp", std::nullopt},
      {L"Nowhere/Title.BMP", std::nullopt},
      {L"skin/title.bmp/inside", std::nullopt},
  };
  for (const auto& [relative, expected] : cases)
    EXPECT_EQ(platform::FindFile(In(relative)), expected) << relative;
}

// Names match ignoring case as the skin's home systems match them: each
// capital of these scripts with its small letter, both ways, letter by
// letter (Unicode's simple case folding).
TEST_F(FileLookup, FoldsEveryLetterOfItsScripts) {
  // Letters pair up by position, so a letter added to one string needs its partner at the same
  // place in the other.
  const std::pair<const char*, std::pair<std::u32string, std::u32string>> ranges[] = {
      {"ASCII", {U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", U"abcdefghijklmnopqrstuvwxyz"}},
      {"Latin-1", {U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", U"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"}},
      {"Latin Extended-A, Ā to Į", {U"ĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮ", U"āăąćĉċčďđēĕėęěĝğġģĥħĩīĭį"}},
      {"Latin Extended-A, Ĳ to Ķ", {U"ĲĴĶ", U"ĳĵķ"}},
      {"Latin Extended-A, Ĺ to Ň", {U"ĹĻĽĿŁŃŅŇ", U"ĺļľŀłńņň"}},
      {"Latin Extended-A, Ŋ to Ŷ", {U"ŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶ", U"ŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷ"}},
      {"Latin Extended-A, Ÿ to Ž", {U"ŸŹŻŽ", U"ÿźżž"}},
      {"Greek", {U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", U"αβγδεζηθικλμνξοπρστυφχψω"}},
      {"Greek with tonos and dialytika", {U"ΆΈΉΊΌΎΏΪΫ", U"άέήίόύώϊϋ"}},
      {"Cyrillic, Ѐ to Џ", {U"ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ", U"ѐёђѓєѕіїјљњћќѝўџ"}},
      {"Cyrillic, А to П", {U"АБВГДЕЖЗИЙКЛМНОП", U"абвгдежзийклмноп"}},
      {"Cyrillic, Р to Я", {U"РСТУФХЦЧШЩЪЫЬЭЮЯ", U"рстуфхцчшщъыьэюя"}},
      {"Cyrillic beyond Russian", {U"ѢѲѴҐҒҚҢҮҰҺӀӁӘӨԀ", U"ѣѳѵґғқңүұһӏӂәөԁ"}},
      // Small letters whose capital lies elsewhere.
      {"long s, micro sign, final sigma", {U"SΜΣ", U"ſµς"}},
  };
  // One wchar_t holds any letter listed here, so the cast loses nothing.
  const auto name = [](char32_t letter) { return std::wstring(1, static_cast<wchar_t>(letter)); };
  int folder = 0;
  for (const auto& [script, letters] : ranges) {
    const auto& [capitals, smalls] = letters;
    ASSERT_EQ(capitals.size(), smalls.size()) << script;
    for (std::size_t i = 0; i < capitals.size(); ++i) {
      // Written in one case, asked for in the other.
      for (const bool upFirst : {true, false}) {
        const std::wstring written = name(upFirst ? capitals[i] : smalls[i]);
        const std::wstring asked = name(upFirst ? smalls[i] : capitals[i]);
        // Each check gets a fresh folder, so a file from an earlier one cannot match. For the
        // first letter, fold0 holds "A" and is asked for "a", then fold1 holds "a" and is asked
        // for "A".
        const std::string at = "fold" + std::to_string(folder++) + "/";
        temp_.Write(at + *platform::ToUtf8(written), "x");
        EXPECT_EQ(platform::FindFile(In(Wide(fs::path(at)) + asked)),
                  Real(at + *platform::ToUtf8(written)))
            << script << ": " << platform::ToDisplayUtf8(asked) << " for "
            << platform::ToDisplayUtf8(written);
      }
    }
  }
  // Not a pair of one letter: the signs, the Turkish i's, sharp s.
  const std::pair<std::u32string, std::u32string> apart[] = {
      {U"×", U"÷"}, {U"İ", U"ı"}, {U"İ", U"i"}, {U"ı", U"I"}, {U"ß", U"s"}, {U"ý", U"ÿ"},
  };
  // Tried one way only: the first name is written and the second asked for. The folder count runs
  // on from the loop above, which keeps these folders fresh as well.
  for (const auto& [written, asked] : apart) {
    const std::string at = "fold" + std::to_string(folder++) + "/";
    temp_.Write(at + *platform::ToUtf8(std::wstring(written.begin(), written.end())), "x");
    EXPECT_EQ(platform::FindFile(In(Wide(fs::path(at)) + std::wstring(asked.begin(), asked.end()))),
              std::nullopt)
        << platform::ToDisplayUtf8(std::wstring(written.begin(), written.end()));
  }
}

TEST_F(FileLookup, RefusesPathsNoFileCanHave) {
  EXPECT_FALSE(platform::FindFile(L""));
  // The length is given because the literal would otherwise end at its null character and become
  // "Skin", a folder that exists.
  EXPECT_FALSE(platform::FindFile(In(std::wstring(L"Skin\0x", 6))));
}

TEST_F(FileLookup, OpensOnlyRegularFiles) {
  const auto contents = [](const platform::StdioFile& file) {
    // fread's count sets the string's length, so the contents need no terminator; files longer
    // than 16 bytes would be cut.
    char buffer[16] = {};
    return std::string(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
  };
  const auto title = platform::OpenFileForReading(In(L"skin/TITLE.bmp"));
  ASSERT_TRUE(title);
  EXPECT_EQ(contents(title), "title");

  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test and not just fail it.
  ASSERT_EQ(::mkfifo(Real("pipe").c_str(), 0600), 0);
  const std::pair<std::wstring, std::string> refused[] = {
      {L"pipe", "not a regular file"},  // and the open does not wait for a writer
      {L"Skin", "not a regular file"},
      {L"Skin/none.bmp", "missing"},
      {L"Skin/Title.BMP/inside", "missing"},
  };
  for (const auto& [relative, reason] : refused) {
    // New for each case, so a reason left over from the last one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(platform::OpenFileForReading(In(relative), &why)) << relative;
    EXPECT_EQ(why, reason) << relative;
  }
}

TEST_F(FileLookup, AFolderThatCannotBeReadSaysSo) {
  // Root passes over permission bits, so the open below would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  // Without search permission on the folder, a file in it cannot be opened even by its exact name.
  // The checks that follow are EXPECTs, so the mode is put back even when they fail.
  ASSERT_EQ(::chmod(Real("Skin").c_str(), 0), 0);
  std::string why;
  EXPECT_FALSE(platform::OpenRegularFile(In(L"Skin/Title.BMP"), &why));
  EXPECT_EQ(why, "cannot be read (permission denied)");
  ::chmod(Real("Skin").c_str(), 0755);
}

}  // namespace
