// Wide text (the game's wchar_t strings) to and from the bytes of file
// names and of our text files. Linux names are bytes, UTF-8 by custom but
// not by rule: a byte that is not part of well-formed UTF-8 travels as the
// lone surrogate U+DC80 + (byte - 0x80), which no real text holds, so every
// name survives the trip to wide text and back unchanged. Nothing here
// depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes `text` stands for: UTF-8, with each U+DC80..U+DCFF turned back
// into its byte. Nothing when it holds U+0000, another surrogate or a value
// beyond U+10FFFF (none of which can name a file).
std::optional<std::string> ToUtf8(std::wstring_view text);

// `text` decoded, ill-formed bytes kept as above; nothing when it holds a
// NUL byte (which no name can).
std::optional<std::wstring> ToWide(std::string_view text);

// As ToWide, with every NUL byte read as U+FFFD: for reading files whose
// bytes nobody vouches for.
std::wstring ToWideKeepingBytes(std::string_view text);

// Well-formed UTF-8 for showing `text` to a person: every kept byte and
// every character no text can hold becomes U+FFFD.
std::string ToDisplayUtf8(std::wstring_view text);

}  // namespace platform
