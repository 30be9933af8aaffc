/*
 * Makes missing folders from the top down by recursion: for a/b/c with only a there, b is made
 * before c. An empty path needs nothing made.
 */
#include "platform/files/user_folders_made.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool MakeUserFolders(const std::filesystem::path& folder, std::string* error) {
  const auto fail = [&](int number) {
    if (error != nullptr) {
      *error = "cannot make the folder " + folder.string() + ": " + std::strerror(number);
    }
    return false;
  };
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? true : fail(ENOTDIR);
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !MakeUserFolders(folder.parent_path(), error)) {
    return false;
  }
  // EEXIST passes, as another process may have made the folder since the stat.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return fail(errno);
  return true;
}

}  // namespace platform
