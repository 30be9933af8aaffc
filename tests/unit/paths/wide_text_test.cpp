/*
 * Checks conversion between wide text and UTF-8 both ways, where the strict functions return
 * nothing for bad input and the replacing one marks it and goes on.
 */
#include "platform/paths/wide_text.h"

#include <gtest/gtest.h>

namespace {

using platform::ToUtf8;
using platform::ToWide;
using platform::ToWideReplacing;

TEST(WideText, RoundTripsEveryEncodedLength) {
  // The first four characters take one, two, three and four bytes in UTF-8.
  const std::wstring text = L"a\u00E9\u20AC\U0001F600/Sounds";
  const auto utf8 = ToUtf8(text);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80/Sounds");
  EXPECT_EQ(ToWide(*utf8), text);
}

TEST(WideText, RefusesWhatNoFileNameCanHold) {
  // The explicit length keeps the NUL inside the string. The other two are a lone surrogate and
  // the first value past Unicode's end.
  EXPECT_FALSE(ToUtf8(std::wstring(L"a\0b", 3)));
  EXPECT_FALSE(ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))));
  EXPECT_FALSE(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))));
}

// One U+FFFD stands for a whole bad sequence: ED A0 80 gives one mark, not three.
struct IllFormed {
  const char* name;
  std::string bytes;
  std::wstring replaced;
};

class IllFormedUtf8 : public testing::TestWithParam<IllFormed> {};

TEST_P(IllFormedUtf8, IsRefusedOrReplaced) {
  EXPECT_FALSE(ToWide(GetParam().bytes));
  EXPECT_EQ(ToWideReplacing(GetParam().bytes), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IllFormedUtf8,
    testing::Values(IllFormed{"StrayContinuation", "a\x80z", L"a\uFFFDz"},
                    IllFormed{"Overlong", "a\xC0\xAFz", L"a\uFFFDz"},
                    IllFormed{"EncodedSurrogate", "a\xED\xA0\x80z", L"a\uFFFDz"},
                    IllFormed{"BeyondUnicode", "a\xF4\x90\x80\x80z", L"a\uFFFDz"},
                    IllFormed{"CutBeforeAscii", "a\xE2\x82z", L"a\uFFFDz"},
                    IllFormed{"CutAtEnd", "ab\xF0\x9F\x98", L"ab\uFFFD"},
                    IllFormed{"Nul", std::string("a\0z", 3), L"a\uFFFDz"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
