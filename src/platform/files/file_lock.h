// The lock that keeps two copies of the game from writing one of the
// player's files at once: flock on "<file>.lock" beside the file. The file
// itself cannot carry it, because every write replaces it by a new one
// (renamed over it); the lock file stays and is never written. The kernel
// drops the lock with its holder, so a game killed while saving leaves no
// stale lock behind. Plain POSIX; any thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files/file_descriptor.h"

namespace platform {

class FileLock {
 public:
  // How long Take waits for another holder, who needs it for milliseconds:
  // one that keeps it longer (stopped, hung on a network disk) does not
  // hold the game up for good.
  static constexpr std::chrono::milliseconds kWait{3000};

  FileLock() = default;

  // The exclusive lock of `file`. The lock file is made (0600) when
  // missing, and with `makeFolders` the folders on the way too (0700).
  // Not held, with `*error` (when given) saying why, when the lock file
  // cannot be made or opened, or another holder keeps it past kWait.
  static FileLock Take(const std::filesystem::path& file, bool makeFolders, std::string* error);

  bool Held() const { return static_cast<bool>(fd_); }
  // Not held because the folder refuses the lock file (read-only, not
  // ours): nobody can write the file there either, so there is nothing to
  // keep apart, and what a write would say is the better message.
  bool FolderRefuses() const { return folderRefuses_; }

  // The lock file of `file`.
  static std::filesystem::path LockFileOf(const std::filesystem::path& file);

 private:
  explicit FileLock(FileDescriptor fd) : fd_(std::move(fd)) {}
  FileDescriptor fd_;  // closing it releases the lock
  bool folderRefuses_ = false;
};

}  // namespace platform
