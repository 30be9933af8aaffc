// Opening a file named by a wide path for reading.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The path as UTF-8, or nothing when it holds a value that is no character.
std::optional<std::string> WideToUtf8(const wchar_t* path);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Null unless `path` names a regular file that can be read. Never blocks on
// a pipe or device that happens to carry the name.
FilePtr OpenRegularFile(const wchar_t* path);

}  // namespace platform
