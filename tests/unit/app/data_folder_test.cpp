/*
 * Checks how FindDataFolder picks the folder holding layout.ini, given the path of the executable.
 * The tests build small trees in a temporary folder and compare the chosen folder and the list of
 * places looked in. The executable's own folder is tried first, then the path from
 * InstalledDataFromExecutable, taken from where the executable really lies.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::TempFolder;
using paths_test::Wide;

// A prefix as an install leaves it: bin/morvelan and the data under share.
class DataFolderTest : public testing::Test {
 protected:
  fs::path Bin() const { return temp.Path() / "prefix" / "bin"; }
  fs::path Share() const {
    // Folds the dots away, so prefix/bin/../share/morvelan compares equal to the
    // prefix/share/morvelan that the search reports.
    return (Bin() / fs::path(Wide(InstalledDataFromExecutable()))).lexically_normal();
  }
  std::wstring Executable() const { return Wide(Bin() / "morvelan"); }
  void Install() const {
    temp.Write("prefix/bin/morvelan", "#!");
    // Share() is absolute, so it is turned back into a path below the temporary folder, as the
    // other Write calls use.
    temp.Write((fs::relative(Share(), temp.Path()) / "layout.ini").string(), "[images]");
  }

  TempFolder temp;
};

TEST_F(DataFolderTest, TheUsualInstallKeepsItsDataInShare) {
  EXPECT_EQ(InstalledDataFromExecutable(), L"../share/morvelan");
}

TEST_F(DataFolderTest, BesideTheExecutableComesFirst) {
  Install();
  temp.Write("prefix/bin/layout.ini", "[images]");
  const DataFolderSearch search = FindDataFolder(Executable());
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, Wide(Bin()));
  // One entry: the hit beside the executable ends the search, though Install put data in the share
  // folder too.
  EXPECT_EQ(search.looked, std::vector<std::wstring>{Wide(Bin())});
}

TEST_F(DataFolderTest, BesideIsFoundInAnyCaseAsTheLoaderFindsIt) {
  temp.Write("portable/LAYOUT.INI", "[images]");
  const DataFolderSearch search = FindDataFolder(Wide(temp.Path() / "portable" / "morvelan"));
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, Wide(temp.Path() / "portable"));
}

TEST_F(DataFolderTest, AnInstalledPrefixIsFoundWhereverItIsMoved) {
  Install();
  DataFolderSearch search = FindDataFolder(Executable());
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, Wide(Share()));
  EXPECT_EQ(search.looked, (std::vector<std::wstring>{Wide(Bin()), Wide(Share())}));

  // Moves bin and share together; the answer must follow the executable's new place.
  fs::rename(temp.Path() / "prefix", temp.Path() / "moved");
  const fs::path moved = temp.Path() / "moved";
  search = FindDataFolder(Wide(moved / "bin" / "morvelan"));
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, Wide(moved / "share" / "morvelan"));
}

TEST_F(DataFolderTest, ALinkToTheExecutableLeadsToTheRealPrefix) {
  Install();
  fs::create_directories(temp.Path() / "links");
  fs::create_symlink(Bin() / "morvelan", temp.Path() / "links" / "morvelan");
  const DataFolderSearch search = FindDataFolder(Wide(temp.Path() / "links" / "morvelan"));
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, Wide(Share()));
  // The link's own folder is tried first; the data is found only once the link is followed.
  EXPECT_EQ(search.looked.front(), Wide(temp.Path() / "links"));
}

TEST_F(DataFolderTest, WithNoDataAnywhereBesideIsKeptAndBothPlacesAreNamed) {
  temp.Write("prefix/bin/morvelan", "#!");
  // A folder by the name is not a layout file.
  fs::create_directories(Share() / "layout.ini");
  const DataFolderSearch search = FindDataFolder(Executable());
  EXPECT_FALSE(search.found);
  EXPECT_EQ(search.folder, Wide(Bin()));
  EXPECT_EQ(LookedPlaces(search), Wide(Bin()) + L", " + Wide(Share()));
}

}  // namespace
