// Path strings as the game builds them: the folder of a file, a skin path
// joined to a folder, "." and ".." resolved. Pure text; nothing is looked
// up on disk. Lengths count wide characters against kMaxPathLength.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/paths/path_limits.h"

namespace platform {

// `path` without its last component: "/a/b/c" gives "/a/b", "/a" gives "/",
// a bare name gives "".
std::wstring RemoveFileName(std::wstring_view path);

// `relative` as the game reads a skin path: every '\' a '/'.
std::wstring SkinPathText(std::wstring_view relative);

// `folder`, one '/', then `relative` with every '\' turned into '/'. The
// second part is always taken as relative: a leading '/' or a drive letter
// stays inside the folder. Nothing when the result exceeds kMaxPathLength.
std::optional<std::wstring> JoinPath(std::wstring_view folder, std::wstring_view relative);

// `path` with "." and ".." segments and repeated separators resolved
// lexically ("/a/b/../c" gives "/a/c"; ".." at the root stays at the root).
// Nothing when the path or its result exceeds kMaxPathLength or it holds a
// character no file name can (U+0000, a lone surrogate).
std::optional<std::wstring> CanonicalizePath(std::wstring_view path);

}  // namespace platform
