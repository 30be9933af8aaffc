// Whole reads and atomic replacement on real files.
#include "platform/files/small_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

#include <csignal>
#include <filesystem>

#include "plain_user.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::ReadBytes;
using paths_test::TempFolder;

TEST(SmallFile, ReadsWholeOrTellsWhyNot) {
  TempFolder folder;
  const std::string bytes("a\0b\r\n", 5);
  const fs::path file = folder.Write("f", bytes);
  platform::FileRead read = platform::ReadSmallFile(file, 5);
  EXPECT_EQ(read.status, platform::FileRead::Read);
  EXPECT_EQ(read.contents, bytes);

  read = platform::ReadSmallFile(file, 4);
  EXPECT_EQ(read.status, platform::FileRead::Failed);
  EXPECT_TRUE(read.contents.empty());
  EXPECT_NE(read.error.find("larger than 4 bytes"), std::string::npos);

  EXPECT_EQ(platform::ReadSmallFile(folder.Path() / "none", 5).status, platform::FileRead::Missing);
  EXPECT_EQ(platform::ReadSmallFile(folder.Path() / "none" / "deeper", 5).status,
            platform::FileRead::Missing);
  // Neither a folder nor a FIFO is a file of the player's, and the open
  // does not wait for a writer to come.
  ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
  for (const fs::path& odd : {folder.Path(), folder.Path() / "pipe"}) {
    read = platform::ReadSmallFile(odd, 5);
    EXPECT_EQ(read.status, platform::FileRead::Failed) << odd;
    EXPECT_EQ(read.error, odd.string() + ": not a regular file");
  }
}

TEST(SmallFile, AtomicWriteMakesPrivateFolders) {
  TempFolder folder;
  const fs::path file = folder.Path() / "a" / "b" / "settings.ini";
  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomically(file, "first", &error)) << error;
  ASSERT_TRUE(platform::WriteFileAtomically(file, "second", &error)) << error;
  EXPECT_EQ(ReadBytes(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1) << "no temporary";
  for (const fs::path& made : {file.parent_path(), file.parent_path().parent_path()}) {
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
}

TEST(SmallFile, FailedWriteLeavesTheOldFile) {
  TempFolder folder;
  const fs::path file = folder.Write("locked/scores", "old");
  files_test::OpenToEveryone(folder.Path(), folder.Path() / "locked");
  std::string error;
  {
    files_test::PlainUserPermissions plain;
    EXPECT_FALSE(platform::WriteFileAtomically(file, "new", &error));
  }
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);

  const fs::path underFile = folder.Write("plain", "x") / "scores";
  EXPECT_FALSE(platform::WriteFileAtomically(underFile, "new", &error));
  EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

// A full disk, for the life of the object: writes stop with an error
// (EFBIG) once a file would pass `bytes`, as a disk that fills up in the
// middle of a write stops them. The signal such a write raises is ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
  bool ok_ = false;
};

// The new contents are written beside the old file and only then put in
// its place: a write that fails half-way leaves the old file whole.
TEST(SmallFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string old(1000, 'o');
  const fs::path file = folder.Write("scores", old);
  const std::string next(64 * 1024, 'n');
  std::string error;
  {
    FileSizeLimit fullAfter(16 * 1024);
    ASSERT_TRUE(fullAfter.Ok());
    EXPECT_FALSE(platform::WriteFileAtomically(file, next, &error));
  }
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "no temporary";

  ASSERT_TRUE(platform::WriteFileAtomically(file, next, &error)) << error;
  EXPECT_EQ(ReadBytes(file), next) << "with room again";
}

// A link the player made to a file elsewhere (a folder of their own
// files kept in one place): the link stays and what it leads to gets the
// new contents, so that there are never two tables.
TEST(SmallFile, WriteGoesThroughALinkToWhatItNames) {
  TempFolder folder;
  const fs::path target = folder.Write("kept/scores", "old");
  ::chmod(target.c_str(), 0644);
  const fs::path link = folder.Path() / "data" / "scores";
  fs::create_directories(link.parent_path());
  fs::create_symlink("../kept/scores", link);
  fs::create_symlink(link, folder.Path() / "data" / "again");  // a link to the link

  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() / "data" / "again", "new", &error))
      << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "data" / "again"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1) << "no temporary";

  // A link to a file not there yet makes it; a loop of links is refused.
  fs::create_symlink("fresh", folder.Path() / "data" / "dangling");
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() / "data" / "dangling", "x", &error));
  EXPECT_EQ(ReadBytes(folder.Path() / "data" / "fresh"), "x");
  fs::create_symlink("loop", folder.Path() / "data" / "loop");
  EXPECT_FALSE(platform::WriteFileAtomically(folder.Path() / "data" / "loop", "x", &error));
  EXPECT_NE(error.find("Too many levels of symbolic links"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "data" / "loop"));
}

// What a kill in the middle of a save left: the next write of the folder
// removes the old temporaries of that file, and nothing else.
TEST(SmallFile, WriteRemovesOldLeftoversOfItsOwn) {
  TempFolder folder;
  const auto aged = [&](const std::string& name) {
    const fs::path file = folder.Write("morvelan/" + name, "left");
    const struct utimbuf hourAgo { std::time(nullptr) - 3600, std::time(nullptr) - 3600 };
    ::utime(file.c_str(), &hourAgo);
    return file;
  };
  const fs::path leftover = aged("scores.tmp-a1B2c3");
  const std::vector<fs::path> kept = {
      folder.Write("morvelan/scores.tmp-Zz9yX8", "a save going on now"),
      aged("scores.tmp-short"),           // not mkostemp's name
      aged("scores.tmp-a1B2c3.bak"),      // nor this
      aged("scores.corrupt-2024-01-01"),  // the player's to look at
      aged("settings.ini.tmp-a1B2c3"),    // another file's: its own write's business
  };
  fs::create_symlink("scores.tmp-a1B2c3", folder.Path() / "morvelan" / "scores.tmp-link00");

  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() / "morvelan" / "scores", "new", &error))
      << error;
  EXPECT_FALSE(fs::exists(leftover));
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "morvelan" / "scores.tmp-link00"));
}

}  // namespace
