#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/files/user_folders_made.h"

namespace platform {

std::filesystem::path FileLock::LockFileOf(const std::filesystem::path& file) {
  return file.string() + ".lock";
}

FileLock FileLock::Take(const std::filesystem::path& file, bool makeFolders, std::string* error) {
  const std::filesystem::path lockFile = LockFileOf(file);
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "cannot lock " + lockFile.string() + ": " + why;
    return FileLock();
  };
  if (makeFolders && !MakeUserFolders(file.parent_path(), error)) return FileLock();
  // No link followed: the lock file is the game's own and only ever opened.
  FileDescriptor fd(
      ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (!fd) {
    const int error = errno;
    FileLock refused = fail(std::strerror(error));
    refused.folderRefuses_ = error == EACCES || error == EROFS || error == EPERM;
    return refused;
  }
  // flock rather than fcntl's record locks: a record lock goes with any
  // descriptor of the file the process closes, a flock only with this one.
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) return FileLock(std::move(fd));
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return fail(std::strerror(errno));
    if (std::chrono::steady_clock::now() >= deadline) {
      return fail("kept by another program");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace platform
