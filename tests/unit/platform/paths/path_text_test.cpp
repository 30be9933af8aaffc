/*
 * Checks the path functions that work on text alone: taking the file name off, joining a folder
 * with a relative name, and resolving dot segments. None of the paths needs to exist. Joining and
 * resolving give no value when the text exceeds kMaxPathLength.
 */
#include "platform/paths/path_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::CanonicalizePath;
using platform::JoinPath;
using platform::kMaxPathLength;
using platform::RemoveFileName;

// The root keeps its slash, and a bare name leaves an empty folder.
TEST(RemoveFileName, LeavesTheFolder) {
  EXPECT_EQ(RemoveFileName(L"/opt/morvelan/bin/morvelan"), L"/opt/morvelan/bin");
  EXPECT_EQ(RemoveFileName(L"/morvelan"), L"/");
  EXPECT_EQ(RemoveFileName(L"/"), L"/");
  EXPECT_EQ(RemoveFileName(L"morvelan"), L"");
}

struct Join {
  std::wstring folder;
  std::wstring relative;
  std::optional<std::wstring> joined;
};

// Only the relative part has its backslashes turned. Doubled slashes stay as they are here,
// whereas CanonicalizePath merges them.
TEST(JoinPath, ConcatenatesWithBackslashesTurnedIntoSlashes) {
  const Join cases[] = {
      {L"/g", L"skin\\title.bmp", L"/g/skin/title.bmp"},
      {L"/g/", L"layout.ini", L"/g/layout.ini"},
      {L"/g", L"\\Sounds\\move.wav", L"/g//Sounds/move.wav"},
      // Never taken as absolute: both stay inside the folder.
      {L"/g", L"C:\\skin\\a.bmp", L"/g/C:/skin/a.bmp"},
      {L"/g", L"/etc/passwd", L"/g//etc/passwd"},
      // A backslash in a real folder name is the folder's own.
      {L"/odd\\name", L"a.bmp", L"/odd\\name/a.bmp"},
      {L"/", L"a.bmp", L"/a.bmp"},
      {L"/g", L"", L"/g/"},
  };
  for (const Join& c : cases) EXPECT_EQ(JoinPath(c.folder, c.relative), c.joined) << c.relative;
}

TEST(JoinPath, RefusesAResultThatDoesNotFitTheGamesBuffer) {
  const std::wstring folder = L"/g";  // "/g/" and then the name
  // "/g/" takes three characters, so a name of kMaxPathLength - 3 fills the limit exactly and one
  // more letter exceeds it.
  EXPECT_TRUE(JoinPath(folder, std::wstring(kMaxPathLength - 3, L'a')));
  EXPECT_FALSE(JoinPath(folder, std::wstring(kMaxPathLength - 2, L'a')));
}

// Going up from the root stays at the root, and a final ".." leaves the parent with its slash, so
// "/x/a/.." gives "/x/".
TEST(CanonicalizePath, ResolvesDotSegments) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"/x/game/../skins/a.bmp", L"/x/skins/a.bmp"},
      {L"/x/game/./skin/a.bmp", L"/x/game/skin/a.bmp"},
      {L"/x/game//Sounds/move.wav", L"/x/game/Sounds/move.wav"},
      {L"/../../a.bmp", L"/a.bmp"},
      {L"/x/a/..", L"/x/"},
      {L"/x/\u00E9t\u00E9.bmp", L"/x/\u00E9t\u00E9.bmp"},
  };
  for (const auto& [path, canonical] : cases) EXPECT_EQ(CanonicalizePath(path), canonical) << path;
}

TEST(CanonicalizePath, RefusesTooLongAndUnnameablePaths) {
  const std::wstring fits = L"/" + std::wstring(kMaxPathLength - 1, L'a');
  EXPECT_EQ(CanonicalizePath(fits), fits);
  // Too long as given, even though resolving would shorten it.
  EXPECT_FALSE(CanonicalizePath(L"/b/.." + fits));
  // The explicit length keeps the null character and the "b" after it in the string.
  EXPECT_FALSE(CanonicalizePath(std::wstring(L"/a\0b", 4)));
  // A surrogate on its own has no UTF-8 encoding.
  EXPECT_FALSE(CanonicalizePath(std::wstring{L'/', static_cast<wchar_t>(0xDC00)}));
}

}  // namespace
