// docs/skins.md lists every section, key and sound file the game reads,
// and no other: each table of the guide's key lists against the loader's
// own table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/paths/wide_text.h"
#include "temp_folder.h"
#include "view/layout_keys.h"

namespace {

// The first cells, `quoted`, of the table rows under the heading `heading`
// (up to the next heading of any level).
std::set<std::string> ListedUnder(const std::string& guide, const std::string& heading) {
  std::set<std::string> names;
  const std::size_t start = guide.find("\n" + heading + "\n");
  if (start == std::string::npos) return names;
  std::size_t at = start + heading.size() + 2;
  while (at < guide.size()) {
    std::size_t end = guide.find('\n', at);
    if (end == std::string::npos) end = guide.size();
    const std::string line = guide.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("#")) break;
    if (line.starts_with("| `")) names.insert(line.substr(3, line.find('`', 3) - 3));
  }
  return names;
}

template <typename Names, typename NameOf>
std::set<std::string> Table(const Names& names, NameOf nameOf) {
  std::set<std::string> out;
  for (const auto& n : names) out.insert(platform::ToDisplayUtf8(nameOf(n)));
  return out;
}

const std::string& Guide() {
  static const std::string guide =
      paths_test::ReadBytes(std::filesystem::path(MORVELAN_SOURCE_DIR) / "docs" / "skins.md");
  return guide;
}

TEST(SkinsGuideTest, ListsTheImageKeys) {
  EXPECT_EQ(ListedUnder(Guide(), "### The images: [images]"),
            Table(kLayoutImageKeys, [](const LayoutImageKey& k) { return k.key; }));
}

TEST(SkinsGuideTest, ListsTheBoxesAndTheirKeys) {
  std::set<std::string> sections;
  for (const wchar_t* s : kLayoutBoxSections) {
    sections.insert("[" + platform::ToDisplayUtf8(s) + "]");
  }
  EXPECT_EQ(ListedUnder(Guide(), "### The boxes"), sections);
  EXPECT_EQ(ListedUnder(Guide(), "### The keys of every box"),
            Table(kLayoutBoxKeys, [](const wchar_t* k) { return k; }));
}

TEST(SkinsGuideTest, ListsTheSounds) {
  std::set<std::string> files = Table(kSkinSoundFiles, [](const wchar_t* k) { return k; });
  files.insert(platform::ToDisplayUtf8(kSkinMusicFile));
  EXPECT_EQ(ListedUnder(Guide(), "## Sounds and music"), files);
}

}  // namespace
