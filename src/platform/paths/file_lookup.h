// Finding a file the skin names. Skin files were written on a file system
// that ignores case, so a name that does not exist as written is looked up
// again ignoring case, one component at a time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The path of an existing file or folder named by `path`: `path` itself
// when it exists as written; otherwise each component that does not exist
// as written is replaced by the entry of its folder whose name matches it
// ignoring case (the byte-wise smallest such name when several do). Case is
// folded (Unicode's simple folding) for ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters.
// Nothing when a component matches no entry or `path` cannot be a file
// name (see ToUtf8).
std::optional<std::filesystem::path> FindFile(std::wstring_view path);

}  // namespace platform
