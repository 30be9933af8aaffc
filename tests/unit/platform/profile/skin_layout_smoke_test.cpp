// The skin the build generates, read as the layout loader will read it.
#include <gtest/gtest.h>

#include "platform/files/regular_file.h"
#include "platform/paths/path_text.h"
#include "platform/profile/profile.h"
#include "temp_folder.h"

namespace {

TEST(BuiltSkin, NamesFilesThatExistAndCompleteRectangles) {
  // The build must define MORVELAN_BUILT_SKIN as the folder of the generated skin.
  const std::wstring folder = paths_test::Wide(MORVELAN_BUILT_SKIN);
  const auto layout = platform::JoinPath(folder, L"\\layout.ini");
  ASSERT_TRUE(layout);
  const platform::Profile profile = platform::Profile::Load(*layout);

  for (const wchar_t* key :
       {L"title", L"pause", L"optionscreen", L"gameover", L"background", L"start", L"options",
        L"exit", L"line", L"left", L"right", L"t", L"block", L"z", L"s"}) {
    wchar_t value[platform::kPathBufferChars];
    // An empty default makes a missing key and an empty value both answer 0. The test stops there,
    // since the name is needed for the path built next.
    ASSERT_GT(profile.GetString(L"images", key, L"", value), 0u) << key;
    // The name is joined to the folder and canonicalized before it is opened, so each step can
    // fail by itself and names the key.
    const auto joined = platform::JoinPath(folder, value);
    ASSERT_TRUE(joined) << key;
    const auto canonical = platform::CanonicalizePath(*joined);
    ASSERT_TRUE(canonical) << key;
    EXPECT_TRUE(platform::OpenFileForReading(*canonical)) << key;
  }
  // -1 marks a missing or empty entry, so no rectangle in the layout may use -1 as a real
  // coordinate or size.
  for (const wchar_t* section :
       {L"board", L"name", L"preview1", L"preview2", L"preview3", L"score", L"store"})
    for (const wchar_t* key : {L"x", L"y", L"width", L"height"})
      EXPECT_NE(profile.GetInt(section, key, -1), -1) << section << " " << key;
}

}  // namespace
