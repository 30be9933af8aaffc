// A skin made on another system: layout.ini in UTF-16 or with a UTF-8
// byte-order mark, CRLF or bare CR line ends, names in another case than
// the files on disk. It checks clean, and a problem in it is still named
// on the line an editor shows it on.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "skin_check/skin_check.h"
#include "skin_files.h"

namespace {

namespace fs = std::filesystem;

std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The built skin with its folders and files in capitals, and a layout.ini
// that names them in lower case with its sections and keys capitalised.
std::string ShoutedSkin(const fs::path& folder) {
  const fs::path built(MORVELAN_RUNTIME_DIR);
  for (const char* sub : {"Skin", "Sounds"}) {
    fs::create_directory(folder / Upper(sub));
    for (const auto& entry : fs::directory_iterator(built / sub)) {
      fs::copy_file(entry.path(), folder / Upper(sub) / Upper(entry.path().filename().string()));
    }
  }
  std::string layout;
  std::string text = paths_test::ReadBytes(built / "layout.ini");
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 2;
    const std::size_t equals = line.find('=');
    if (line.starts_with("[")) {
      line = Upper(line);
    } else if (equals != std::string::npos) {
      std::string value = line.substr(equals + 1);
      for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      line = Upper(line.substr(0, 1)) + line.substr(1, equals) + value;
    }
    layout += line + "\r\n";
  }
  return layout;
}

struct Encoding {
  const char* name;
  std::string (*encode)(const std::string&);
};

class ForeignSkinTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(ForeignSkinTest, ChecksCleanAndCountsLinesAsAnEditorDoes) {
  paths_test::TempFolder folder;
  const std::string layout = ShoutedSkin(folder.Path());
  ASSERT_NE(layout.find("[IMAGES]\r\nTitle=skin\\title.bmp\r\n"), std::string::npos) << layout;
  folder.Write("layout.ini", GetParam().encode(layout));
  SkinReport report = CheckSkin(paths_test::Wide(folder.Path()));
  for (const SkinProblem& p : report.problems) ADD_FAILURE() << p.Text();
  EXPECT_TRUE(report.Loads());

  std::string marked = layout;
  marked.insert(marked.find("[IMAGES]\r\n") + 10, "Shade=1\r\n");
  folder.Write("layout.ini", GetParam().encode(marked));
  report = CheckSkin(paths_test::Wide(folder.Path()));
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(skin_test::LineOf(marked, "Shade=1"), 3u);
  EXPECT_EQ(report.problems[0].Text(), "layout.ini:3: unknown key \"Shade\" in [IMAGES]");
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ForeignSkinTest,
    ::testing::Values(Encoding{"Utf16Crlf", &Utf16Le},
                      Encoding{"Utf8BomCrlf",
                               [](const std::string& s) { return "\xEF\xBB\xBF" + s; }},
                      Encoding{"BareCr",
                               [](const std::string& s) {
                                 std::string out;
                                 for (std::size_t i = 0; i < s.size(); ++i) {
                                   if (!(s[i] == '\n' && i > 0 && s[i - 1] == '\r')) out += s[i];
                                 }
                                 return out;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
