/*
 * Converts between bytes and wide text without losing ill-formed bytes. Decoding runs through
 * Decode, which takes one sequence at a time from DecodeOne and maps the bytes of a bad one into a
 * range of lone surrogates; ToUtf8 maps that range back. DecodeOne rejects encoded surrogates, so
 * real input can't collide with the kept bytes. ToDisplayUtf8 is the one-way exit, giving up the
 * bytes for readable output.
 */
#include "platform/paths/wide_text.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kKeptByteBase = 0xDC00;  // + the byte, 0x80..0xFF

bool IsScalar(std::uint32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

bool IsKeptByte(std::uint32_t c) {
  return c >= kKeptByteBase + 0x80 && c <= kKeptByteBase + 0xFF;
}

// One code point from the front of `text`, or nothing for an ill-formed
// sequence; `used` is how many bytes it spans either way (at least 1).
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& used) {
  const auto lead = static_cast<unsigned char>(text[0]);
  used = 1;
  if (lead < 0x80) return lead;
  // `minimum` is the smallest value that needs this length; anything below it is an overlong form.
  std::size_t length;
  std::uint32_t value;
  std::uint32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
    // Counts only the continuation bytes accepted so far, so the byte that broke the sequence is
    // decoded afresh: E2 82 41 keeps E2 and 82, then reads 'A'.
    used = i + 1;
  }
  // C0 80 fails here with `used` 2, so it becomes two kept bytes and not a NUL.
  if (value < minimum || !IsScalar(value)) return std::nullopt;
  return static_cast<char32_t>(value);
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// `text` decoded; a NUL byte becomes `nul` (or ends the decoding with
// false when `nul` is 0).
bool Decode(std::string_view text, wchar_t nul, std::wstring& out) {
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t used = 0;
    const auto c = DecodeOne(text, used);
    if (!c) {
      // Each byte of the bad sequence is kept on its own; all are >= 0x80.
      for (std::size_t i = 0; i < used; ++i)
        out += static_cast<wchar_t>(kKeptByteBase + static_cast<unsigned char>(text[i]));
    } else if (*c == 0) {
      if (nul == 0) return false;
      out += nul;
    } else {
      // Needs a 32-bit wchar_t, as on Linux, to hold code points above U+FFFF in one element.
      out += static_cast<wchar_t>(*c);
    }
    text.remove_prefix(used);
  }
  return true;
}

}  // namespace

std::optional<std::string> ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t wc : text) {
    const auto c = static_cast<std::uint32_t>(wc);
    // Must come before the IsScalar test, which would refuse these surrogates. U+DCE9 gives back
    // the byte E9.
    if (IsKeptByte(c)) {
      out += static_cast<char>(c - kKeptByteBase);
      continue;
    }
    if (c == 0 || !IsScalar(c)) return std::nullopt;
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::wstring> ToWide(std::string_view text) {
  std::wstring out;
  if (!Decode(text, 0, out)) return std::nullopt;
  return out;
}

std::wstring ToWideKeepingBytes(std::string_view text) {
  std::wstring out;
  // The result can be ignored: Decode fails only when `nul` is 0.
  Decode(text, static_cast<wchar_t>(kReplacement), out);
  return out;
}

std::string ToDisplayUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t wc : text) {
    const auto c = static_cast<std::uint32_t>(wc);
    AppendUtf8(out, c != 0 && IsScalar(c) ? c : kReplacement);
  }
  return out;
}

}  // namespace platform
