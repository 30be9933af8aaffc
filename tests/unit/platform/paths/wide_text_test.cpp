/*
 * Checks the conversions between UTF-8 file names and wide text, above all that a name survives
 * the trip in both directions. Valid UTF-8 becomes one wide character per code point. A byte that
 * does not belong to valid UTF-8 becomes 0xDC00 plus its value, and ToUtf8 turns that back into
 * the same byte. The table of ill-formed sequences runs through both ToWideKeepingBytes and
 * ToWide, which differ here only in how they treat NUL.
 */
#include "platform/paths/wide_text.h"

#include <gtest/gtest.h>

namespace {

using platform::ToDisplayUtf8;
using platform::ToUtf8;
using platform::ToWide;
using platform::ToWideKeepingBytes;

TEST(WideText, RoundTripsEveryEncodedLength) {
  // One character for each UTF-8 length, from one to four bytes, followed by plain ASCII.
  const std::wstring text = L"a\u00E9\u20AC\U0001F600/Sounds";
  const auto utf8 = ToUtf8(text);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80/Sounds");
  EXPECT_EQ(ToWide(*utf8), text);
}

TEST(WideText, RefusesWhatNoFileNameCanHold) {
  // The explicit length keeps the NUL inside the string; built from the literal alone it would end
  // after "a".
  EXPECT_FALSE(ToUtf8(std::wstring(L"a\0b", 3)));
  EXPECT_FALSE(ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))));
  // Just below the range for kept bytes: those are 0x80 and up, so 0xDC80 converts back while
  // 0xDC7F stands for nothing.
  EXPECT_FALSE(ToUtf8(std::wstring(1, static_cast<wchar_t>(0xDC7F))));
  EXPECT_FALSE(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))));
  EXPECT_FALSE(ToWide(std::string("a\0z", 3)));
}

// A name that is not UTF-8 (Latin-1 "été", as an old archive unpacks it)
// travels through wide text unchanged and shows as replacement characters.
TEST(WideText, KeepsBytesThatAreNotUtf8) {
  const std::string latin1 = "/home/x/Jeux/\xE9t\xE9/Skin";
  const auto wide = ToWide(latin1);
  ASSERT_TRUE(wide);
  EXPECT_EQ(*wide, L"/home/x/Jeux/\xDCE9t\xDCE9/Skin");
  EXPECT_EQ(ToUtf8(*wide), latin1);
  // The display form is one-way: each kept byte shows as U+FFFD, encoded as EF BF BD, so it cannot
  // be used to open the file.
  EXPECT_EQ(ToDisplayUtf8(*wide), "/home/x/Jeux/\xEF\xBF\xBDt\xEF\xBF\xBD/Skin");
}

struct IllFormed {
  const char* name;
  std::string bytes;
  std::wstring kept;
};

class IllFormedUtf8 : public testing::TestWithParam<IllFormed> {};

TEST_P(IllFormedUtf8, KeepsEveryByteOfTheBadSequence) {
  const std::wstring kept = ToWideKeepingBytes(GetParam().bytes);
  EXPECT_EQ(kept, GetParam().kept);
  EXPECT_EQ(ToUtf8(kept), GetParam().bytes);
  EXPECT_EQ(ToWide(GetParam().bytes), kept);
}

// Every byte of a bad sequence is kept singly: ED A0 80 gives DCED DCA0 DC80. In "CutBeforeAscii"
// the z that interrupts the sequence is still read as itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, IllFormedUtf8,
    testing::Values(IllFormed{"StrayContinuation", "a\x80z", L"a\xDC80z"},
                    IllFormed{"Overlong", "a\xC0\xAFz", L"a\xDCC0\xDCAFz"},
                    IllFormed{"EncodedSurrogate", "a\xED\xA0\x80z", L"a\xDCED\xDCA0\xDC80z"},
                    IllFormed{"BeyondUnicode", "a\xF4\x90\x80\x80z", L"a\xDCF4\xDC90\xDC80\xDC80z"},
                    IllFormed{"CutBeforeAscii", "a\xE2\x82z", L"a\xDCE2\xDC82z"},
                    IllFormed{"CutAtEnd", "ab\xF0\x9F\x98", L"ab\xDCF0\xDC9F\xDC98"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WideText, KeepingBytesReadsNulAsReplacement) {
  EXPECT_EQ(ToWideKeepingBytes(std::string("a\0z", 3)), L"a\uFFFDz");
}

}  // namespace
