/*
 * Reads and replaces small files whole through POSIX calls. Reading opens the file, gathers it in
 * chunks until end of file, an error or the limit, and sorts the outcome into read, missing or
 * failed. Writing makes the folders, fills and flushes a uniquely named temporary beside the
 * target, and renames it over the target only once the earlier steps have succeeded. No state is
 * kept between calls.
 */
#include "platform/files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths/file_lookup.h"

namespace platform {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Each missing folder on the way, 0700 as the XDG rules ask.
bool MakeFolders(const std::filesystem::path& folder, std::string* error) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    SetError(error, Reason("cannot make the folder", folder, ENOTDIR));
    return false;
  }
  // The root is its own parent, so the comparison ends the recursion there. For a/b/c with only a
  // present, b is made first, then c.
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !MakeFolders(folder.parent_path(), error)) {
    return false;
  }
  // EEXIST is accepted because another process may have made the folder since the stat.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, Reason("cannot make the folder", folder, errno));
    return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part: 60 of 100 bytes leaves 40 for the next round.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself survive a crash.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
  FileRead result;
  int error = 0;
  // Non-blocking: a FIFO under the name must not hold the game up before
  // its window comes.
  const FileDescriptor fd = OpenRegularFileAsNamed(file, &error);
  if (!fd) {
    // Only these two count as missing; a permission error, say, is reported as Failed.
    if (error == ENOENT || error == ENOTDIR) return result;
    result.status = FileRead::Failed;
    result.error =
        error != 0 ? Reason("cannot open", file, error) : file.string() + ": not a regular file";
    return result;
  }
  if (!ReadToEnd(fd.Get(), limit, &result.contents, &error)) {
    result.status = FileRead::Failed;
    result.error = error == EFBIG
                       ? file.string() + ": larger than " + std::to_string(limit) + " bytes"
                       : Reason("cannot read", file, error);
    return result;
  }
  result.status = FileRead::Read;
  return result;
}

bool ReadToEnd(int fd, std::size_t limit, std::string* contents, int* error) {
  contents->clear();
  char chunk[16 * 1024];
  for (;;) {
    // A file of exactly `limit` bytes passes; the first byte beyond ends in EFBIG.
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = errno;
    } else if (contents->size() + static_cast<std::size_t>(got) > limit) {
      *error = EFBIG;
    } else {
      contents->append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    contents->clear();
    return false;
  }
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error) {
  const std::filesystem::path folder = file.parent_path();
  if (!MakeFolders(folder, error)) return false;

  // Staying in the target's folder keeps the rename within one filesystem; mkostemp fills in the
  // X's in place.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Reason("cannot write in", folder.empty() ? "." : folder, errno));
    return false;
  }
  bool ok = WriteAll(fd, contents);
  int failure = ok ? 0 : errno;
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    failure = errno;
  }
  // Closed whatever happened before, but its error counts only if nothing failed earlier, so the
  // first cause is reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    SetError(error, Reason("cannot write", file, failure));
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace platform
