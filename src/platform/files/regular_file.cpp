/*
 * Each function builds on the one before: a name is looked up, then opened and checked, then
 * wrapped for stdio. A FileDescriptor owns the file on the way, so an early return closes it.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/paths/file_lookup.h"
#include "platform/paths/wide_text.h"

namespace platform {

FileDescriptor OpenRegularFileAsNamed(const std::filesystem::path& file, FileRefusal* refusal) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  // fstat runs only on an open descriptor, so errno belongs to whichever of the two failed.
  if (!fd || ::fstat(fd.Get(), &info) != 0) {
    *refusal = FileRefusal::FromErrno(errno);
    return FileDescriptor();
  }
  if (!S_ISREG(info.st_mode)) {
    *refusal = {FileRefusal::kNotRegular, 0};
    return FileDescriptor();
  }
  return fd;
}

FileDescriptor OpenRegularFile(std::wstring_view path, std::string* why) {
  const auto say = [why](const FileRefusal& refusal) {
    if (why) *why = RefusalText(refusal);
    return FileDescriptor();
  };
  const auto found = FindFile(path);
  if (!found) {
    // Why the name as written does not open: missing, or a folder on the
    // way that cannot be read.
    const auto exact = ToUtf8(path);
    struct stat info {};
    // stat is asked only for its errno; a name it does find falls through to missing.
    if (exact && !exact->empty() && ::stat(exact->c_str(), &info) != 0)
      return say(FileRefusal::FromErrno(errno));
    return say({FileRefusal::kMissing, ENOENT});
  }
  FileRefusal refusal;
  FileDescriptor fd = OpenRegularFileAsNamed(*found, &refusal);
  if (!fd) return say(refusal);
  return fd;
}

StdioFile OpenFileForReading(std::wstring_view path, std::string* why) {
  FileDescriptor fd = OpenRegularFile(path, why);
  if (!fd) return nullptr;
  std::FILE* file = ::fdopen(fd.Get(), "rb");
  if (!file) {
    if (why) *why = RefusalText(FileRefusal::FromErrno(errno));
    return nullptr;
  }
  // The stream now closes the descriptor. Giving it up only here avoids closing it twice, and
  // leaves the closing to fd when fdopen fails.
  fd.Release();
  return StdioFile(file);
}

}  // namespace platform
