// Small helpers for the game's own text files, shared by their readers.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Spaces, tabs and the carriage return of a CRLF line.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The blanks of the skin's INI files, whose lines never hold a carriage
// return: spaces, tabs, vertical tabs and form feeds.
constexpr bool IsIniBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f';
}

// `text` without the characters `blank` accepts at either end.
template <typename Char, typename Blank>
constexpr std::basic_string_view<Char> Trim(std::basic_string_view<Char> text, Blank blank) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// `text` without the blanks (IsBlank) at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  return Trim(text, [](char c) { return IsBlank(c); });
}

// A capital of A to Z as its small letter; anything else as it is.
template <typename Char>
constexpr Char LowerAscii(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Whether two names are the same once each character went through `fold`
// (by default A to Z as a to z, which is how the game's files and SDL's
// driver names compare).
template <typename Char, typename Fold>
constexpr bool SameName(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Fold fold) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}
constexpr bool SameName(std::string_view a, std::string_view b) {
  return SameName(a, b, LowerAscii<char>);
}
constexpr bool SameName(std::wstring_view a, std::wstring_view b) {
  return SameName(a, b, LowerAscii<wchar_t>);
}

// What a number in one of the game's files may look like. The default is
// the strictest: decimal digits and nothing else, within the type.
struct NumberRules {
  enum class Sign { kNone, kMinus, kPlusOrMinus };
  Sign sign = Sign::kNone;
  bool blanksBefore = false;        // spaces and tabs before the sign are skipped
  bool digitsThenAnything = false;  // the number ends at its first non-digit
  bool clampToRange = false;        // too large for the type gives its nearest limit
};

namespace text_detail {

template <typename T, typename Char>
constexpr std::optional<T> ReadNumber(std::basic_string_view<Char> text, NumberRules rules) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::uint64_t));
  std::size_t i = 0;
  if (rules.blanksBefore) {
    while (i < text.size() && (text[i] == Char(' ') || text[i] == Char('\t'))) ++i;
  }
  bool negative = false;
  if (i < text.size() && rules.sign != NumberRules::Sign::kNone) {
    if (text[i] == Char('-')) {
      negative = true;
      ++i;
    } else if (text[i] == Char('+') && rules.sign == NumberRules::Sign::kPlusOrMinus) {
      ++i;
    }
  }
  const std::uint64_t high = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  const std::uint64_t limit = !negative ? high : std::is_signed_v<T> ? high + 1 : 0;
  std::uint64_t magnitude = 0;
  bool beyond = false;
  const std::size_t first = i;
  for (; i < text.size() && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - Char('0'));
    if (magnitude > limit / 10 || (magnitude == limit / 10 && digit > limit % 10)) {
      beyond = true;
    } else if (!beyond) {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (i == first || (i != text.size() && !rules.digitsThenAnything)) return std::nullopt;
  if (beyond) {
    if (!rules.clampToRange) return std::nullopt;
    magnitude = limit;
  }
  // Unsigned arithmetic wraps to the right negative value, INT_MIN included.
  return static_cast<T>(negative ? 0 - magnitude : magnitude);
}

}  // namespace text_detail

// The integer `text` holds by `rules`; nothing when it holds none (no
// digit, something after the digits, a sign not allowed, too large unless
// clamped).
template <typename T>
constexpr std::optional<T> ReadNumber(std::string_view text, NumberRules rules = {}) {
  return text_detail::ReadNumber<T, char>(text, rules);
}
template <typename T>
constexpr std::optional<T> ReadNumber(std::wstring_view text, NumberRules rules = {}) {
  return text_detail::ReadNumber<T, wchar_t>(text, rules);
}

// Bytes from a player's file made safe to show on a terminal or in a box:
// control characters (U+0000 to U+001F, U+007F to U+009F) become escapes
// ("\0", "\t", "\r", "\n", "\x1B", "\u009B") and bytes that are not UTF-8
// become "\xFF", so that a file cannot move the cursor, retitle the
// terminal or hide part of a message. Everything else stays as it is.
inline std::string EscapeControls(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto hex = [&](std::string& out, const char* prefix, unsigned value, int digits) {
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += kHex[(value >> (4 * d)) & 0xF];
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      switch (byte) {
        case 0:
          out += "\\0";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\n':
          out += "\\n";
          break;
        default:
          hex(out, "\\x", byte, 2);
      }
      ++i;
      continue;
    }
    if (byte < 0x80) {
      out += text[i++];
      continue;
    }
    // The length of a well-formed sequence starting here, 0 for none.
    std::size_t length = 0;
    const auto next = [&](std::size_t k, std::uint8_t low, std::uint8_t high) {
      if (i + k >= text.size()) return false;
      const auto b = static_cast<std::uint8_t>(text[i + k]);
      return b >= low && b <= high;
    };
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = next(1, 0x80, 0xBF) ? 2 : 0;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      const std::uint8_t low = byte == 0xE0 ? 0xA0 : 0x80;
      const std::uint8_t high = byte == 0xED ? 0x9F : 0xBF;
      length = next(1, low, high) && next(2, 0x80, 0xBF) ? 3 : 0;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      const std::uint8_t low = byte == 0xF0 ? 0x90 : 0x80;
      const std::uint8_t high = byte == 0xF4 ? 0x8F : 0xBF;
      length = next(1, low, high) && next(2, 0x80, 0xBF) && next(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0) {
      hex(out, "\\x", byte, 2);
      ++i;
    } else if (byte == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
      hex(out, "\\u", static_cast<std::uint8_t>(text[i + 1]), 4);  // U+0080..U+009F
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}
