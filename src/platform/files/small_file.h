// The player's small text files (settings, best scores): read whole, and
// replaced atomically so that a crash or a full disk never leaves half a
// file behind, and updated under a lock that two copies of the game share.
// Plain POSIX; any thread, one file at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileRead {
  enum Status {
    Read,     // `contents` holds the whole file
    Missing,  // no such file (or folder): a first run
    Failed,   // it exists but cannot be read, is no regular file, or is
              // larger than the limit
  };
  Status status = Missing;
  std::string contents;
  std::string error;  // for Failed: what went wrong, for a message
};

// The whole of `file`, refused beyond `limit` bytes. It is opened and
// checked as platform::OpenRegularFileAsNamed does.
FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t limit);

// Replaces `file` by `contents`: a temporary file in the same folder,
// written and flushed to the disk, renamed over `file`, and the folder
// flushed too. Missing folders are made, private to the user (0700). A
// `file` that is a symbolic link stays one: what it leads to is replaced
// (in its own folder, which must exist), keeping its permissions. Each
// "<file>.tmp-XXXXXX" of ours older than a few minutes (left by a write
// that was killed) is removed first. On failure `file` is as it was, no
// temporary is left, and `error` (when given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error);

// Read, change and write in one, under the lock of `file` (FileLock), so
// that two copies of the game that update the same file keep what the
// other wrote: `change` gets the file as it is now (read as ReadSmallFile
// does) and answers its new contents, or nothing to leave it alone. False,
// with `error` (when given), when the lock cannot be taken or the write
// fails; true when `change` left the file alone. Where the folder refuses
// the lock file, it goes on without the lock (see FileLock::FolderRefuses).
bool UpdateSmallFile(const std::filesystem::path& file, std::size_t limit,
                     const std::function<std::optional<std::string>(const FileRead&)>& change,
                     std::string* error);

// The last part of an error of this module, the system's word for what
// went wrong ("No space left on device"), without the file's name.
std::string ErrorReason(const std::string& error);

}  // namespace platform
