/*
 * Pins down the text helpers: reading numbers, comparing names and trimming blanks. Number reading
 * is driven by a rules value, so the same text can be a number under one set of rules and nothing
 * under another; the table runs each text through a 32-bit and a 64-bit read to show where the
 * type's range matters. The name and trim tests mark which characters count as letters or blanks,
 * for narrow and wide text.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using Sign = NumberRules::Sign;

// The skin's integers, the most forgiving rules the game has.
constexpr NumberRules kSkin{Sign::kPlusOrMinus, true, true, true};
// The window's place: a minus allowed, nothing else.
constexpr NumberRules kWindow{Sign::kMinus};

// One text under one set of rules, with the result expected for each width. An empty optional
// means the text must be refused, which is different from reading as 0.
struct NumberCase {
  std::string_view text;
  NumberRules rules;
  std::optional<std::int64_t> as32;  // read as int32
  std::optional<std::int64_t> as64;  // read as int64
};

TEST(ReadNumberTest, ReadsByTheRulesItIsGiven) {
  const NumberCase cases[] = {
      // Digits alone, the default.
      {"0", {}, 0, 0},
      {"42", {}, 42, 42},
      {"007", {}, 7, 7},
      {"", {}, std::nullopt, std::nullopt},
      {"-1", {}, std::nullopt, std::nullopt},
      {"+1", {}, std::nullopt, std::nullopt},
      {" 1", {}, std::nullopt, std::nullopt},
      {"1 ", {}, std::nullopt, std::nullopt},
      {"12abc", {}, std::nullopt, std::nullopt},
      {"0x1A", {}, std::nullopt, std::nullopt},
      {"2147483647", {}, INT32_MAX, INT32_MAX},
      {"2147483648", {}, std::nullopt, 2147483648},
      {"9223372036854775807", {}, std::nullopt, INT64_MAX},
      {"9223372036854775808", {}, std::nullopt, std::nullopt},
      {"99999999999999999999999", {}, std::nullopt, std::nullopt},
      // A minus and nothing else.
      {"-40", kWindow, -40, -40},
      {"-2147483648", kWindow, INT32_MIN, -2147483648},
      {"-2147483649", kWindow, std::nullopt, -2147483649},
      {"-9223372036854775808", kWindow, std::nullopt, INT64_MIN},
      {"-9223372036854775809", kWindow, std::nullopt, std::nullopt},
      {"+40", kWindow, std::nullopt, std::nullopt},
      {"-", kWindow, std::nullopt, std::nullopt},
      {"--1", kWindow, std::nullopt, std::nullopt},
      // Blanks first, either sign, the digits up to anything, clamped.
      {"  \t+12", kSkin, 12, 12},
      {"12abc", kSkin, 12, 12},
      {"300 ; x", kSkin, 300, 300},
      {"abc", kSkin, std::nullopt, std::nullopt},
      {"-", kSkin, std::nullopt, std::nullopt},
      {"- 5", kSkin, std::nullopt, std::nullopt},
      {"2147483648", kSkin, INT32_MAX, 2147483648},
      {"-2147483649", kSkin, INT32_MIN, -2147483649},
      {"-99999999999999999999999", kSkin, INT32_MIN, INT64_MIN},
      {"99999999999999999999999", kSkin, INT32_MAX, INT64_MAX},
  };
  for (const NumberCase& c : cases) {
    const auto as32 = ReadNumber<std::int32_t>(c.text, c.rules);
    const auto as64 = ReadNumber<std::int64_t>(c.text, c.rules);
    // The 32-bit result is widened first so that both columns can share one type; an empty result
    // stays empty and is not turned into 0.
    EXPECT_EQ(as32 ? std::optional<std::int64_t>(*as32) : std::nullopt, c.as32) << c.text;
    EXPECT_EQ(as64, c.as64) << c.text;
  }
}

TEST(ReadNumberTest, UnsignedTypesAndWideText) {
  EXPECT_EQ(ReadNumber<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(ReadNumber<std::uint32_t>("4294967296"), std::nullopt);
  // The rules allow a minus, but an unsigned type has no place for -1, so the read is refused
  // instead of wrapping to 4294967295.
  EXPECT_EQ(ReadNumber<std::uint32_t>("-1", kWindow), std::nullopt);
  EXPECT_EQ(ReadNumber<std::uint32_t>("4294967296", kSkin), 4294967295u);
  EXPECT_EQ(ReadNumber<int>(std::wstring_view(L" -7x"), kSkin), -7);
  // A wide digit of another script is no digit here.
  EXPECT_EQ(ReadNumber<int>(std::wstring_view(L"\u0661"), kSkin), std::nullopt);
}

TEST(SameNameTest, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(SameName("Sound", "sOUND"));
  EXPECT_TRUE(SameName("", ""));
  EXPECT_FALSE(SameName("sound", "sounds"));
  // The codes are 0x5B and 0x7B, 0x20 apart just like 'A' and 'a', so folding by that bit without
  // a letter check would call them equal.
  EXPECT_FALSE(SameName("[", "{"));                // one case apart in the table, not letters
  EXPECT_FALSE(SameName("\xC3\x84", "\xC3\xA4"));  // A and a umlaut: bytes, not letters
  EXPECT_TRUE(SameName(std::wstring_view(L"BOARD"), std::wstring_view(L"board")));
  EXPECT_FALSE(SameName(std::wstring_view(L"\u00C4"), std::wstring_view(L"\u00E4")));
}

TEST(TrimTest, TakesOnlyTheBlanksOfItsFile) {
  EXPECT_EQ(TrimBlanks(" \t x y \r"), "x y");
  EXPECT_EQ(TrimBlanks("\v x \f"), "\v x \f");
  EXPECT_EQ(TrimBlanks(" \t\r "), "");
  // Trim takes the blank test as an argument; with this one the vertical tab and form feed go too,
  // while TrimBlanks leaves them in place.
  EXPECT_EQ(Trim(std::wstring_view(L"\v\f x \t"), IsIniBlank), L"x");
}

}  // namespace
