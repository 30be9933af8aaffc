// Finding and opening a file the skin names. Skin files were written on a
// file system that ignores case, so a name that does not exist as written
// is looked up again ignoring case, one component at a time.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The path of an existing file or folder named by `path`: `path` itself
// when it exists as written; otherwise each component that does not exist
// as written is replaced by the entry of its folder whose name matches it
// ignoring case (the byte-wise smallest such name when several do). Case is
// folded (Unicode's simple folding) for ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters.
// Nothing when a component matches no entry or `path` cannot be a file
// name (see ToUtf8).
std::optional<std::filesystem::path> FindFile(std::wstring_view path);

struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// An owned file descriptor, closed by the destructor; -1 when empty.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~FileDescriptor() { Reset(); }
  explicit operator bool() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// `file` exactly as named, opened read-only (O_NONBLOCK | O_CLOEXEC, so
// that a FIFO or a device under the name cannot stall the open) and
// checked with fstat to be a regular file. Empty otherwise, with `*error`
// the errno of the open or fstat that failed, or 0 for a file that is not
// a regular one.
FileDescriptor OpenRegularFileAsNamed(const std::filesystem::path& file, int* error);

// The file FindFile(path) names, opened and checked as
// OpenRegularFileAsNamed does. Empty otherwise, with `*why` (when given)
// saying what is wrong in a few words: "missing", "not a regular file",
// "cannot be read (permission denied)", "a loop of symbolic links".
FileDescriptor OpenRegularFile(std::wstring_view path, std::string* why = nullptr);

// The same file for binary reading; null, with `*why`, when it does not open.
StdioFile OpenFileForReading(std::wstring_view path, std::string* why = nullptr);

// The few words OpenRegularFile uses for an errno value.
std::string FileErrorText(int error);

}  // namespace platform
