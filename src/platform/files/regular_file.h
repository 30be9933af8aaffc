// Opening outside files for reading: only regular files, and never in a
// way that a FIFO or a device under the name can stall.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"
#include "platform/files/file_refusal.h"

namespace platform {

// `file` exactly as named, opened read-only (O_NONBLOCK | O_CLOEXEC, so
// that a FIFO or a device under the name cannot stall the open) and
// checked with fstat to be a regular file. Empty otherwise, with
// `*refusal` saying why.
FileDescriptor OpenRegularFileAsNamed(const std::filesystem::path& file, FileRefusal* refusal);

// The file FindFile(path) names, opened and checked as
// OpenRegularFileAsNamed does. Empty otherwise, with `*why` (when given)
// saying what is wrong in a few words (RefusalText): "missing", "not a
// regular file", "cannot be read (permission denied)", "a loop of symbolic
// links".
FileDescriptor OpenRegularFile(std::wstring_view path, std::string* why = nullptr);

// The same file for binary reading; null, with `*why`, when it does not open.
StdioFile OpenFileForReading(std::wstring_view path, std::string* why = nullptr);

}  // namespace platform
