/*
 * Sorts errno values into refusal reasons and words them for messages: the reason decides first,
 * and only kFailed goes on to its errno.
 */
#include "platform/files/file_refusal.h"

#include <cerrno>
#include <cstring>

namespace platform {

FileRefusal FileRefusal::FromErrno(int error) {
  // ENOTDIR counts as missing: a part of the path is no folder, so nothing can lie below it.
  if (error == ENOENT || error == ENOTDIR) return {kMissing, error};
  return {kFailed, error};
}

std::string RefusalText(const FileRefusal& refusal) {
  switch (refusal.reason) {
    case FileRefusal::kMissing:
      return "missing";
    case FileRefusal::kNotRegular:
      return "not a regular file";
    case FileRefusal::kTooLarge:
      return "too large";
    case FileRefusal::kFailed:
      break;
  }
  switch (refusal.error) {
    case EACCES:
    case EPERM:
      return "cannot be read (permission denied)";
    case ELOOP:
      return "a loop of symbolic links";
    default:
      return std::string("cannot be read (") + std::strerror(refusal.error) + ")";
  }
}

}  // namespace platform
