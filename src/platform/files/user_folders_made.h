// Making the folders the player's files go in.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Each missing folder on the way to `folder`, 0700 as the XDG rules ask.
// False, with `*error` (when given), when one cannot be made or a file
// stands in the way.
bool MakeUserFolders(const std::filesystem::path& folder, std::string* error);

}  // namespace platform
