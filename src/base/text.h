// Small helpers for the game's own text files, shared by their readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Spaces, tabs and the carriage return of a CRLF line.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// `text` without the blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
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
