/*
 * Checks that files are found by names whose case differs from the disk, and that only regular
 * files are opened. Each test gets a fresh temp folder filled by SetUp, asks with a wide path
 * built by In, and compares the result with the true path built by Real. FindFile is tested for
 * the path it returns; the opening functions are tested for the reason they give when they refuse.
 */
#include "platform/paths/file_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::TempFolder;
using paths_test::Wide;

class FileLookup : public testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("Skin/Title.BMP", "title");
    temp_.Write("Skin/Blocks/LINE.bmp", "line");
    // This and the next name differ only in case, so the folder must be on a case-sensitive file
    // system; elsewhere the second write would replace the first.
    temp_.Write("Twins/A.txt", "upper");
    temp_.Write("Twins/a.TXT", "lower");
    temp_.Write("\xC3\x84rger.bmp", "umlaut");
    // Here \xE9 is a lone Latin-1 byte, which is not valid UTF-8. Tests ask for it in wide text as
    // \xDCE9.
    temp_.Write("Latin1-\xE9t\xE9/Fond.bmp", "not utf-8");
  }
  std::wstring In(const std::wstring& relative) const {
    return Wide(temp_.Path()) + L"/" + relative;
  }
  fs::path Real(const std::string& relative) const { return temp_.Path() / relative; }

  TempFolder temp_;
};

TEST_F(FileLookup, FindsEachComponentIgnoringCase) {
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
  // Compares the whole returned path, so the answer must carry the spelling on disk, not the one
  // asked for. For "twins/a.txt" neither entry matches exactly, and "A.txt" wins because byte 0x41
  // sorts before 0x61.
  for (const auto& [relative, expected] : cases)
    EXPECT_EQ(platform::FindFile(In(relative)), expected) << relative;
}

TEST_F(FileLookup, RefusesPathsNoFileCanHave) {
  EXPECT_FALSE(platform::FindFile(L""));
  // The explicit length 6 keeps the NUL and the "x" after it; without it the string would end at
  // "Skin", a folder that exists.
  EXPECT_FALSE(platform::FindFile(In(std::wstring(L"Skin\0x", 6))));
}

TEST_F(FileLookup, OpensOnlyRegularFiles) {
  const auto contents = [](const platform::StdioFile& file) {
    char buffer[16] = {};
    return std::string(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
  };
  const auto title = platform::OpenFileForReading(In(L"skin/TITLE.bmp"));
  ASSERT_TRUE(title);
  EXPECT_EQ(contents(title), "title");

  // Opening a pipe for reading normally blocks until a writer comes, so a lookup that opened it
  // that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(Real("pipe").c_str(), 0600), 0);
  const std::pair<std::wstring, std::string> refused[] = {
      {L"pipe", "not a regular file"},  // and the open does not wait for a writer
      {L"Skin", "not a regular file"},
      {L"Skin/none.bmp", "missing"},
      {L"Skin/Title.BMP/inside", "missing"},
  };
  for (const auto& [relative, reason] : refused) {
    // Fresh for each case, so a reason left over from the previous one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(platform::OpenFileForReading(In(relative), &why)) << relative;
    EXPECT_EQ(why, reason) << relative;
  }
}

TEST_F(FileLookup, AFolderThatCannotBeReadSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  // Mode 0 takes away both listing and entering the folder. The mode is put back at the end so
  // that TempFolder can delete the contents; the checks between are EXPECTs, which do not return
  // early and skip that step.
  ASSERT_EQ(::chmod(Real("Skin").c_str(), 0), 0);
  std::string why;
  EXPECT_FALSE(platform::OpenRegularFile(In(L"Skin/Title.BMP"), &why));
  EXPECT_EQ(why, "cannot be read (permission denied)");
  ::chmod(Real("Skin").c_str(), 0755);
}

}  // namespace
