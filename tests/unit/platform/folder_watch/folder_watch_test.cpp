// The folder watch on real folders: a name renamed into place counts, a
// burst of saves is one call, other names do not count, and the folder
// and names are matched ignoring case as skin files are. Waits are for
// the watch's thread, never a measure of it.
#include "platform/folder_watch/folder_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FolderWatchTest : public ::testing::Test {
 protected:
  // A long settle: the saves of one test come well within it.
  void StartWatch(std::uint32_t settleMs = 400) {
    watch = platform::FolderWatch::Start(
        [this] {
          std::lock_guard lock(mutex);
          ++calls;
          called.notify_all();
        },
        settleMs, settleMs * 4);
    ASSERT_NE(watch, nullptr);
  }
  // The calls once `count` came (or 10 s went by without them).
  int CallsOnce(int count) {
    std::unique_lock lock(mutex);
    called.wait_for(lock, 10s, [&] { return calls >= count; });
    return calls;
  }
  int CallsNow() {
    std::lock_guard lock(mutex);
    return calls;
  }

  paths_test::TempFolder folder;
  std::mutex mutex;
  std::condition_variable called;
  int calls = 0;
  std::unique_ptr<platform::FolderWatch> watch;
};

TEST_F(FolderWatchTest, ANameRenamedIntoPlaceIsOneChange) {
  folder.Write("Skin/title.bmp", "old");
  StartWatch();
  ASSERT_TRUE(watch->Watch({{paths_test::Wide(folder.Path() / "skin"), {L"TITLE.BMP"}}}));
  folder.Write("Skin/title.bmp.new", "new");
  fs::rename(folder.Path() / "Skin/title.bmp.new", folder.Path() / "Skin/title.bmp");
  EXPECT_EQ(CallsOnce(1), 1);
  // Saved twice in a row: one more call for both.
  folder.Write("Skin/title.bmp", "newer");
  folder.Write("Skin/title.bmp", "newest");
  EXPECT_EQ(CallsOnce(2), 2);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CallsNow(), 2);
}

TEST_F(FolderWatchTest, OtherNamesAndUnwatchedFoldersDoNotCount) {
  StartWatch(50);
  ASSERT_TRUE(watch->Watch({{paths_test::Wide(folder.Path()), {L"layout.ini"}}}));
  folder.Write("notes.txt", "x");
  folder.Write("Sub/layout.ini", "in a folder not watched");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(CallsNow(), 0);
  // Watching other folders drops the old ones.
  ASSERT_TRUE(watch->Watch({{paths_test::Wide(folder.Path() / "Sub"), {}}}));
  folder.Write("layout.ini", "no longer watched here");
  folder.Write("Sub/anything", "any name counts");
  EXPECT_EQ(CallsOnce(1), 1);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(CallsNow(), 1);
}

TEST_F(FolderWatchTest, AMissingFolderIsSaidAndTheOthersStillWatched) {
  StartWatch(50);
  std::string why;
  EXPECT_FALSE(watch->Watch(
      {{paths_test::Wide(folder.Path() / "gone"), {}}, {paths_test::Wide(folder.Path()), {L"a"}}},
      &why));
  EXPECT_NE(why.find("gone: missing"), std::string::npos) << why;
  folder.Write("a", "x");
  EXPECT_EQ(CallsOnce(1), 1);
}

// Nothing changes, nothing wakes; and a watch that sleeps ends at once.
TEST_F(FolderWatchTest, SleepsUntilAChangeAndStopsWhileAsleep) {
  StartWatch(50);
  ASSERT_TRUE(watch->Watch({{paths_test::Wide(folder.Path()), {}}}));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(watch->Wakeups(), 0u);
  folder.Write("x", "1");
  EXPECT_EQ(CallsOnce(1), 1);
  EXPECT_GE(watch->Wakeups(), 1u);
  watch.reset();
  EXPECT_EQ(CallsNow(), 1);
}

}  // namespace
