// The integer an INI value stands for, read the way the skin's numbers
// have always been read.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Leading blanks, an optional '+' or '-', then decimal digits up to the
// first other character ("12abc" is 12, "abc" and "-" are 0). A value
// beyond the range of int is clamped to INT_MIN or INT_MAX.
int ParseProfileInt(std::wstring_view text);

}  // namespace platform
