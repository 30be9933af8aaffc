/*
 * Checks that the program finds its own path and folder, and that a symbolic link's target is read
 * into wide text within the length limit. The first test compares against /proc/self/exe itself;
 * the second makes links in a temporary folder to reach lengths and bytes that the real link would
 * not have.
 */
#include "platform/paths/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths/file_lookup.h"
#include "platform/paths/path_limits.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::TempFolder;
using paths_test::Wide;

TEST(ExecutablePath, IsTheRunningProgramAndItsFolder) {
  const auto path = platform::ExecutablePath();
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Wide(fs::read_symlink("/proc/self/exe")));
  // Holds only while the test binary is built under this name; the folder check below uses it too.
  EXPECT_EQ(fs::path(*path).filename(), "paths_test");

  const auto folder = platform::ExecutableFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder + L"/paths_test", *path);
}

// Links stand in for /proc/self/exe: their targets need not exist.
TEST(ReadLinkPath, AnswersTheTargetOnlyWhenItFitsAndIsText) {
  TempFolder temp;
  const auto link = [&](const std::string& name, const std::string& target) {
    fs::create_symlink(target, temp.Path() / name);
    return temp.Path() / name;
  };
  // The slash and kMaxPathLength - 1 letters make exactly the limit, so one more letter must be
  // refused.
  const std::string longest = "/" + std::string(platform::kMaxPathLength - 1, 'a');

  EXPECT_EQ(platform::ReadLinkPath(link("plain", "/opt/game/morvelan")), L"/opt/game/morvelan");
  EXPECT_EQ(platform::ReadLinkPath(link("accent", "/jeu/\xC3\xA9t\xC3\xA9")),
            L"/jeu/\u00E9t\u00E9");
  EXPECT_EQ(platform::ReadLinkPath(link("longest", longest)), Wide(longest));
  EXPECT_FALSE(platform::ReadLinkPath(link("toolong", longest + "a")));
  // The limit counts characters, not bytes.
  std::string accents = "/";
  // Counting from 1 leaves room for the slash. Each letter is two bytes, so the target has
  // kMaxPathLength characters but nearly twice as many bytes.
  for (std::size_t i = 1; i < platform::kMaxPathLength; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(platform::ReadLinkPath(link("accents", accents))->size(), platform::kMaxPathLength);
  EXPECT_FALSE(platform::ReadLinkPath(link("accentstoolong", accents + "\xC3\xA9")));
  // A folder name that is not UTF-8 is kept byte for byte.
  EXPECT_EQ(platform::ReadLinkPath(link("bytes", "/game/\xFF")), L"/game/\xDCFF");
  EXPECT_FALSE(platform::ReadLinkPath(temp.Path() / "missing"));
  // An existing file that is no link has no target to give.
  EXPECT_FALSE(platform::ReadLinkPath(temp.Write("file", "x")));
}

}  // namespace
