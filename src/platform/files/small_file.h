// The player's small text files (settings, best scores): read whole, and
// replaced atomically so that a crash or a full disk never leaves half a
// file behind. Plain POSIX; any thread, one file at a time.
#pragma once

#include <cstddef>
#include <filesystem>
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

// The whole of `file`, refused beyond `limit` bytes.
FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t limit);

// Replaces `file` by `contents`: a temporary file in the same folder,
// written and flushed to the disk, renamed over `file`, and the folder
// flushed too. Missing folders are made, private to the user (0700). On
// failure `file` is as it was, no temporary is left, and `error` (when
// given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error);

}  // namespace platform
