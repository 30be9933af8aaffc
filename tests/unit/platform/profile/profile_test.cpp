/*
 * Tests the reading of INI files, from parsing rules to the calls that take a path. Profile::Parse
 * is fed bytes directly, while the ProfileFile tests write real files to a folder of their own and
 * read them through Profile::Load, GetProfileString or GetProfileInt. A file that cannot be read
 * is not an error for the callers: they get their defaults, and Load can tell the reason through
 * its second argument. The remaining tests cover buffer limits, number ranges, text encodings, the
 * size cap and bytes that are not text.
 */
#include "platform/profile/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using paths_test::TempFolder;
using paths_test::Wide;
using platform::Profile;

// One file holding every rule at once; each case looks up one key in it.
constexpr char kRules[] =
    "\xEF\xBB\xBF; skin for the tests\r\n"
    "orphan=before any section\r\n"
    "[Images]\r\n"
    "  Title = skin\\title.bmp  \r\n"
    "pause=skin\\pause.bmp ; not a comment\r\n"
    "  ; indented=comment\r\n"
    "double=\"  kept blanks  \"\r\n"
    "single='quoted'\r\n"
    "unmatched=\"half'\r\n"
    "lone=\"\r\n"
    "empty=\r\n"
    "bare\r\n"
    "=nameless\r\n"
    "title=second of the key\r\n"
    "equals=a=b\r\n"
    "\tTabbed\t=\tvalue\t\r\n"
    "[ board ] anything after\n"
    "x=300\n"
    "[images]\n"
    "late=only in the second images section\n"
    "[cr]\rkey=old line ends\r"
    "[last]\nfinal=no line end";

struct Lookup {
  const wchar_t* section;
  const wchar_t* key;
  // Without a value the key must not be found; L"" means it is found and holds nothing.
  std::optional<std::wstring> value;
};

TEST(Profile, FindsValuesByTheFileRules) {
  // One is taken off the size so that the literal's closing NUL is not parsed as part of the last
  // value.
  const Profile profile =
      Profile::Parse(std::span(reinterpret_cast<const std::uint8_t*>(kRules), sizeof kRules - 1));
  // The first match wins for both keys and sections: the later "title" is passed over, and "late"
  // is not found because it sits in a second [images]. Quotes are dropped only as a matching pair,
  // so "half' and a lone quote stay whole. A semicolon starts a comment only at the start of a
  // line, after any blanks.
  const Lookup cases[] = {
      {L"images", L"title", L"skin\\title.bmp"},
      {L"IMAGES", L"TITLE", L"skin\\title.bmp"},
      {L"images", L"pause", L"skin\\pause.bmp ; not a comment"},
      {L"images", L"; indented", std::nullopt},
      {L"images", L"double", L"  kept blanks  "},
      {L"images", L"single", L"quoted"},
      {L"images", L"unmatched", L"\"half'"},
      {L"images", L"lone", L"\""},
      {L"images", L"empty", L""},
      {L"images", L"bare", std::nullopt},
      {L"images", L"", std::nullopt},
      {L"images", L"equals", L"a=b"},
      {L"images", L"tabbed", L"value"},
      {L"board", L"x", L"300"},
      {L"images", L"late", std::nullopt},
      {L"", L"orphan", std::nullopt},
      {L"cr", L"key", L"old line ends"},
      {L"last", L"final", L"no line end"},
      {L"missing", L"x", std::nullopt},
  };
  for (const Lookup& c : cases) {
    const auto found = profile.Find(c.section, c.key);
    // The found text is copied into a wstring so that both sides have the same optional type and
    // "not found" compares equal to nullopt.
    EXPECT_EQ(found ? std::optional<std::wstring>(*found) : std::nullopt, c.value)
        << "[" << testing::PrintToString(std::wstring(c.section)) << "] "
        << testing::PrintToString(std::wstring(c.key));
  }
}

class ProfileFile : public testing::Test {
 protected:
  // Answers the new file's path in the wide form the profile functions take.
  std::wstring Write(const std::string& name, std::string_view text) {
    return Wide(temp_.Write(name, text));
  }
  TempFolder temp_;
};

struct Copy {
  const wchar_t* key;
  const wchar_t* defaultValue;
  std::size_t capacity;
  // The count leaves out the terminator.
  std::size_t copied;
  std::wstring text;
};

TEST_F(ProfileFile, StringsAreCutToTheBufferAndTerminated) {
  const std::wstring path = Write("layout.ini", "[images]\ntitle=skin\\title.bmp\nempty=\n");
  // The title has 14 characters, so a capacity of 15 just holds it with its terminator, 14 cuts it
  // to 13, and 1 leaves room for the terminator alone. The default is cut in the same way:
  // "fallback" in 4 gives "fal". A key that is present but empty gives empty text, not the
  // default.
  const Copy cases[] = {
      {L"title", L"", 260, 14, L"skin\\title.bmp"},
      {L"title", L"", 15, 14, L"skin\\title.bmp"},
      {L"title", L"", 14, 13, L"skin\\title.bm"},
      {L"title", L"", 1, 0, L""},
      {L"missing", L"", 260, 0, L""},
      {L"missing", L"fallback", 260, 8, L"fallback"},
      {L"missing", L"fallback", 4, 3, L"fal"},
      {L"empty", L"fallback", 260, 0, L""},
  };
  for (const Copy& c : cases) {
    // Exactly the capacity, so that a write past it is caught.
    std::vector<wchar_t> buffer(c.capacity, L'#');
    EXPECT_EQ(platform::GetProfileString(L"images", c.key, c.defaultValue, buffer, path), c.copied)
        << c.key << " " << c.capacity;
    // Reading up to the terminator also proves that one was written, since the buffer started out
    // full of '#'.
    EXPECT_EQ(std::wstring(buffer.data()), c.text);
  }
  // With no room even for a terminator, the answer is 0.
  EXPECT_EQ(platform::GetProfileString(L"images", L"title", L"", {}, path), 0u);
}

TEST_F(ProfileFile, IntegersReadTheirLeadingDigits) {
  const std::wstring path =
      Write("numbers.ini",
            "[n]\n"
            "plain=300\nplus=+12\nminus=-40\ntext=12abc\ncomment=300 ; x\n"
            "alpha=abc\nsign=-\nsignspace=- 5\nquoted=\"42\"\nhex=0x1A\n"
            "zeros=007\nempty=\nminusone=-1\n"
            "max=2147483647\nmin=-2147483648\nover=2147483648\nunder=-2147483649\n"
            "huge=99999999999999999999999999\n");
  // The default of -1 is used when the key is missing or its value is empty; text without leading
  // digits, such as "abc" or "- 5", reads as 0. Reading stops at the first character that is no
  // digit, so 0x1A gives 0. Values beyond the range of int stop at its ends: 2147483648 reads as
  // INT_MAX.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"plain", 300},    {L"plus", 12},       {L"minus", -40},    {L"text", 12},
      {L"comment", 300},  {L"alpha", 0},       {L"sign", 0},       {L"signspace", 0},
      {L"quoted", 42},    {L"hex", 0},         {L"zeros", 7},      {L"empty", -1},
      {L"minusone", -1},  {L"missing", -1},    {L"max", INT_MAX},  {L"min", INT_MIN},
      {L"over", INT_MAX}, {L"under", INT_MIN}, {L"huge", INT_MAX},
  };
  for (const auto& [key, value] : cases)
    EXPECT_EQ(platform::GetProfileInt(L"n", key, -1, path), value) << key;
}

TEST_F(ProfileFile, AFileThatCannotBeReadGivesTheDefaults) {
  wchar_t buffer[260];
  const std::wstring missing = Wide(temp_.Path() / "none.ini");
  // The default is copied and counted like a found value, hence 1 for "d".
  EXPECT_EQ(platform::GetProfileString(L"images", L"title", L"d", buffer, missing), 1u);
  EXPECT_EQ(platform::GetProfileInt(L"board", L"x", -1, missing), -1);
  // A folder in place of a file gives the default too.
  EXPECT_EQ(platform::GetProfileInt(L"board", L"x", -1, Wide(temp_.Path())), -1);
}

TEST_F(ProfileFile, IsFoundIgnoringTheCaseOfItsName) {
  Write("Layout.INI", "[board]\nx=5\n");
  EXPECT_EQ(platform::GetProfileInt(L"board", L"x", -1, Wide(temp_.Path() / "layout.ini")), 5);
}

TEST_F(ProfileFile, IsReadUpToItsSizeCap) {
  const std::string tail = "\n[s]\nk=7\n";
  // The filler is one long comment line, ended by the newline that starts the tail. The only key
  // thus sits in the last bytes of a file of exactly the largest size, and is lost if reading
  // stops early.
  std::string text(Profile::kMaxFileBytes - tail.size(), ';');
  text += tail;
  EXPECT_EQ(platform::GetProfileInt(L"s", L"k", -1, Write("cap.ini", text)), 7);
  // One byte more and the file is refused as a whole, not read up to the cap.
  EXPECT_EQ(platform::GetProfileInt(L"s", L"k", -1, Write("over.ini", ";" + text)), -1);
}

// One layout as editors on other systems save it: UTF-8 with or without
// a byte-order mark, UTF-16 in either byte order, CRLF or LF.
TEST_F(ProfileFile, ReadsUtf8AndUtf16WithAnyLineEnd) {
  const std::u16string text =
      u"; skin \u00E9t\u00E9\r\n[images]\r\ntitle=Peau\\\u00C9cran.bmp\r\n[board]\r\nx=300\r\n";
  // Encodes the text with a byte-order mark: U+00C9 becomes 00 C9 in big-endian order and C9 00 in
  // little-endian. Without crlf the carriage returns are left out.
  const auto utf16 = [&](bool bigEndian, bool crlf) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      if (!crlf && c == u'\r') continue;
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  // The literal is split after \x89 because the c of "cran" is a hex digit and would be read as
  // part of the escape.
  const std::string utf8 =
      "; skin \xC3\xA9t\xC3\xA9\r\n[images]\r\ntitle=Peau\\\xC3\x89"
      "cran.bmp\r\n[board]\r\nx=300\r\n";
  std::string utf8Lf = utf8;
  std::erase(utf8Lf, '\r');
  const std::pair<const char*, std::string> files[] = {
      {"utf8", utf8},
      {"utf8-bom-lf", "\xEF\xBB\xBF" + utf8Lf},
      {"utf16le", utf16(false, true)},
      {"utf16be-lf", utf16(true, false)},
      {"utf16le-lf", utf16(false, false)},
  };
  for (const auto& [name, bytes] : files) {
    const std::wstring path = Write(name, bytes);
    // Starts out non-empty so that the check below shows Load clearing it on success.
    std::string why = "unset";
    const Profile profile = Profile::Load(path, &why);
    EXPECT_EQ(why, "") << name;
    EXPECT_EQ(profile.Find(L"images", L"title"), std::wstring_view(L"Peau\\\u00C9cran.bmp"))
        << name;
    EXPECT_EQ(profile.GetInt(L"board", L"x", -1), 300) << name;
  }
  // Lone surrogates in UTF-16 are no text: they read as U+FFFD.
  const std::wstring odd = Write("odd", std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x00\xD8\n\0", 18));
  // The value is the bytes 00 D8, which is 0xD800 in little-endian order, with a newline where its
  // second half would have to be.
  EXPECT_EQ(Profile::Load(odd).Find(L"s", L"k"), std::wstring_view(L"\uFFFD"));
}

TEST_F(ProfileFile, SaysWhyAFileWasNotRead) {
  std::string why;
  EXPECT_FALSE(Profile::Load(Wide(temp_.Path() / "none.ini"), &why).Find(L"s", L"k"));
  EXPECT_EQ(why, "missing");
  // Only the reason matters here, so the returned profile is dropped.
  Profile::Load(Wide(temp_.Path()), &why);
  EXPECT_EQ(why, "not a regular file");
  Profile::Load(Write("big.ini", std::string(Profile::kMaxFileBytes + 1, ';')), &why);
  EXPECT_EQ(why, "too large (over 8 MiB)");
}

TEST_F(ProfileFile, HostileBytesReadCleanly) {
  wchar_t buffer[260];
  // NUL is a character no path can hold; a stray byte is kept as itself
  // (it may name a file); numbers stop at either.
  const std::wstring binary = Write("binary.ini", std::string("[s]\nk=a\0b\xFF\nn=12\0 34\n", 20));
  // Four characters: a, U+FFFD for the NUL, b, and 0xDCFF for the byte 0xFF.
  EXPECT_EQ(platform::GetProfileString(L"s", L"k", L"", buffer, binary), 4u);
  EXPECT_EQ(std::wstring(buffer), L"a\uFFFDb\xDCFF");
  EXPECT_EQ(platform::GetProfileInt(L"s", L"n", -1, binary), 12);

  // "[s]\nk=" takes 6 bytes, so the value fills the file exactly to the cap and is not refused for
  // its size.
  const std::wstring endless =
      Write("endless.ini", "[s]\nk=" + std::string(Profile::kMaxFileBytes - 6, 'x'));
  // 260 characters of buffer less one for the terminator.
  EXPECT_EQ(platform::GetProfileString(L"s", L"k", L"", buffer, endless), 259u);
  EXPECT_EQ(std::wcslen(buffer), 259u);
}

}  // namespace
