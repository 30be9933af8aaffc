#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asset_files.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetGenerator, WritesWhatTheBuildPlacedBesideTheGameByteForByte) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FreshAssets())) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), FreshAssets());
    SCOPED_TRACE(relative.string());
    const fs::path built = BuiltAssets() / relative;
    ASSERT_TRUE(fs::exists(built));
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(built));
    ++files;
  }
  // layout.ini, fifteen bitmaps and the settings screen's and the best
  // scores' pictures, nine effects, the music, and eight sizes of the
  // desktop icon with its scalable drawing.
  EXPECT_EQ(files, 1 + 17 + 9 + 1 + 8 + 1);
}

TEST(AssetGenerator, RefusesCleanlyWithoutAUsableFolder) {
  EXPECT_EQ(RunGenerator({}), 2);
  EXPECT_EQ(RunGenerator({"a", "b"}), 2);
  TempFolder temp;
  const fs::path blocker = temp.Path() / "file";
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // generator runs.
  std::ofstream(blocker) << "not a folder";
  EXPECT_EQ(RunGenerator({blocker.string()}), 1);
  EXPECT_EQ(RunGenerator({(blocker / "below").string()}), 1);
}

}  // namespace
