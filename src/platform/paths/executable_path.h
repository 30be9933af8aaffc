// Where the running program lies: the data of the game sits beside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Full path of the running executable (the kernel's /proc/self/exe).
// Nothing when it cannot be read, is not UTF-8 or is longer than
// kMaxPathLength: the game treats all of these as "no executable path".
std::optional<std::wstring> ExecutablePath();

// The folder of ExecutablePath(), without a trailing '/' (except "/").
std::optional<std::wstring> ExecutableFolder();

// The target of the symbolic link `link`, under the same rules as
// ExecutablePath(), which reads /proc/self/exe through it.
std::optional<std::wstring> ReadLinkPath(const std::filesystem::path& link);

}  // namespace platform
