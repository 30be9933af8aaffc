// Finding a file the skin names. Skin files were written on a file system
// that ignores case, so a name that does not exist as written is looked up
// again ignoring ASCII case, one component at a time.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// The path of an existing file or folder named by `path`: `path` itself
// when it exists as written; otherwise each component that does not exist
// as written is replaced by the entry of its folder whose name matches it
// ignoring ASCII case (the byte-wise smallest such name when several do).
// Nothing when a component matches no entry or `path` cannot be a file
// name (see ToUtf8).
std::optional<std::filesystem::path> FindFile(std::wstring_view path);

struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// The file FindFile(path) names, opened for binary reading; null unless it
// is a regular file that can be read. A FIFO or device under the name
// cannot stall the open.
StdioFile OpenFileForReading(std::wstring_view path);

}  // namespace platform
