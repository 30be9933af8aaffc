// The lock two copies of the game share, between real processes: updates
// of one file from two at once all arrive, a holder that hangs on is given
// up on with a word, and one that is killed leaves the lock free.
#include "platform/files/file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/small_file.h"
#include "temp_folder.h"
#include "two_processes.h"

namespace {

namespace fs = std::filesystem;
using files_test::Child;
using files_test::Gate;
using paths_test::ReadBytes;
using paths_test::TempFolder;

int CountUp(const fs::path& file, int times) {
  for (int i = 0; i < times; ++i) {
    const bool ok = platform::UpdateSmallFile(
        file, 64,
        [](const platform::FileRead& now) -> std::optional<std::string> {
          return std::to_string(now.status == platform::FileRead::Read ? std::stoi(now.contents) + 1
                                                                       : 1);
        },
        nullptr);
    if (!ok) return 1;
  }
  return 0;
}

TEST(FileLock, UpdatesFromTwoProcessesAtOnceAllArrive) {
  TempFolder folder;
  const fs::path file = folder.Path() / "state" / "count";
  constexpr int kTimes = 25;
  Gate start;
  Child a([&] { return start.Wait() ? CountUp(file, kTimes) : 2; });
  Child b([&] { return start.Wait() ? CountUp(file, kTimes) : 2; });
  start.Go(2);
  EXPECT_EQ(a.Wait(), 0);
  EXPECT_EQ(b.Wait(), 0);
  EXPECT_EQ(ReadBytes(file), std::to_string(2 * kTimes));
  EXPECT_TRUE(fs::exists(platform::FileLock::LockFileOf(file)));
}

TEST(FileLock, AHolderThatHangsOnIsGivenUpOnAndAKilledOneLetsGo) {
  TempFolder folder;
  const fs::path file = folder.Path() / "scores";
  Gate held, release;
  Child holder([&] {
    const platform::FileLock lock = platform::FileLock::Take(file, true, nullptr);
    if (!lock.Held()) return 1;
    held.Go();
    release.Wait();
    return 0;
  });
  ASSERT_TRUE(held.Wait());

  std::string error;
  EXPECT_FALSE(platform::FileLock::Take(file, true, &error).Held());
  EXPECT_EQ(error, "cannot lock " + file.string() + ".lock: kept by another program");
  EXPECT_FALSE(platform::UpdateSmallFile(
      file, 64, [](const platform::FileRead&) { return std::optional<std::string>("x"); }, &error));
  EXPECT_FALSE(fs::exists(file)) << "nothing written without the lock";

  holder.Kill();  // as a game killed while saving
  holder.Wait();
  EXPECT_TRUE(platform::FileLock::Take(file, true, &error).Held()) << error;
}

}  // namespace
