#include "platform/files/small_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/files/file_lock.h"
#include "platform/files/file_reads.h"
#include "platform/files/regular_file.h"
#include "platform/files/user_folders_made.h"

namespace platform {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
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

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;  // mkostemp's XXXXXX
// A temporary this old lost its writer: a save takes far less.
constexpr std::chrono::minutes kLeftoverAge{10};

bool IsTemporaryOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTemporaryInfix.size() + kTemporaryRandom ||
      !name.starts_with(base) ||
      name.substr(base.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
    return false;
  }
  for (char c : name.substr(name.size() - kTemporaryRandom)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// The temporaries of `file` that a write killed halfway left behind: ours
// by their name, their owner and their age, and regular files, never a
// link or what another program keeps there.
void RemoveLeftovers(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const std::string base = file.filename().string();
  const auto oldest =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - kLeftoverAge);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < oldest) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// What a write of `file` replaces: `file`, or what the link there leads
// to (through every link on the way), so that a player's link to a file
// elsewhere stays a link to the new contents. False, with `*failure` its
// errno, for a loop of links or a name that cannot be looked at.
bool WriteTarget(const std::filesystem::path& file, std::filesystem::path* target, int* failure) {
  std::filesystem::path at = file;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        *failure = errno;
        return false;
      }
      *target = at;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!S_ISREG(info.st_mode)) {
        *failure = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
      }
      *target = at;
      return true;
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t got = ::readlink(at.c_str(), link.data(), link.size());
    if (got < 0 || static_cast<std::size_t>(got) >= link.size()) {
      *failure = got < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<std::size_t>(got));
    at = link.front() == '/' ? std::filesystem::path(link) : at.parent_path() / link;
  }
  *failure = ELOOP;
  return false;
}

}  // namespace

std::string ErrorReason(const std::string& error) {
  const std::size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
  FileRead result;
  FileRefusal refusal;
  // Non-blocking: a FIFO under the name must not hold the game up before
  // its window comes.
  const FileDescriptor fd = OpenRegularFileAsNamed(file, &refusal);
  if (!fd) {
    if (refusal.reason == FileRefusal::kMissing) return result;
    result.status = FileRead::Failed;
    result.error = refusal.reason == FileRefusal::kNotRegular
                       ? file.string() + ": not a regular file"
                       : Reason("cannot open", file, refusal.error);
    return result;
  }
  if (!ReadToEnd(fd.Get(), limit, &result.contents, &refusal)) {
    result.status = FileRead::Failed;
    result.error = refusal.reason == FileRefusal::kTooLarge
                       ? file.string() + ": larger than " + std::to_string(limit) + " bytes"
                       : Reason("cannot read", file, refusal.error);
    return result;
  }
  result.status = FileRead::Read;
  return result;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error) {
  if (!MakeUserFolders(file.parent_path(), error)) return false;
  std::filesystem::path target;
  int failure = 0;
  if (!WriteTarget(file, &target, &failure)) {
    SetError(error, Reason("cannot write", file, failure));
    return false;
  }
  const std::filesystem::path folder = target.parent_path();
  RemoveLeftovers(target);

  std::string temporary = target.string() + std::string(kTemporaryInfix) + "XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Reason("cannot write in", folder.empty() ? "." : folder, errno));
    return false;
  }
  // The file the player made readable to others (a link into a shared
  // folder) stays so.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 0777);
  bool ok = WriteAll(fd, contents);
  failure = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    failure = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    SetError(error, Reason("cannot write", target, failure));
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool UpdateSmallFile(const std::filesystem::path& file, std::size_t limit,
                     const std::function<std::optional<std::string>(const FileRead&)>& change,
                     std::string* error) {
  std::string lockError;
  const FileLock lock = FileLock::Take(file, true, &lockError);
  if (!lock.Held() && !lock.FolderRefuses()) {
    SetError(error, lockError);
    return false;
  }
  const std::optional<std::string> contents = change(ReadSmallFile(file, limit));
  return !contents || WriteFileAtomically(file, *contents, error);
}

}  // namespace platform
