/*
 * Closes the descriptor held, if any, before taking over another.
 */
#include "platform/files/file_descriptor.h"

#include <unistd.h>

namespace platform {

void FileDescriptor::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

}  // namespace platform
