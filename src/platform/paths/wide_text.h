// Wide text (the game's wchar_t strings) to and from UTF-8, the encoding of
// the file system and of our text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 of `text`; nothing when it holds U+0000, a surrogate or a value
// beyond U+10FFFF (none of which can name a file).
std::optional<std::string> ToUtf8(std::wstring_view text);

// `text` decoded; nothing when it is not well-formed UTF-8 or holds U+0000.
std::optional<std::wstring> ToWide(std::string_view text);

// `text` decoded, every ill-formed sequence and every NUL byte becoming
// U+FFFD: for reading files whose bytes nobody vouches for.
std::wstring ToWideReplacing(std::string_view text);

}  // namespace platform
