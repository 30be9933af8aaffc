/*
 * Both readers loop over short reads until the file ends, the limit is passed or the buffer is
 * full, start again when a signal interrupts a call, and turn other errors into a FileRefusal.
 */
#include "platform/files/file_reads.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool ReadToEnd(int fd, std::size_t limit, std::string* contents, FileRefusal* refusal) {
  contents->clear();
  char chunk[16 * 1024];
  for (;;) {
    // With a limit of 20000, a first read of 16384 bytes is kept; a second of 4000 would make
    // 20384, so all is dropped.
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      *refusal = FileRefusal::FromErrno(errno);
    } else if (contents->size() + static_cast<std::size_t>(got) > limit) {
      *refusal = {FileRefusal::kTooLarge, 0};
    } else {
      contents->append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    contents->clear();
    return false;
  }
}

bool ReadAt(int fd, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t* read,
            FileRefusal* refusal) {
  *read = 0;
  while (*read < bytes.size()) {
    // pread leaves the descriptor's own position alone.
    const ssize_t got =
        ::pread(fd, bytes.data() + *read, bytes.size() - *read, static_cast<off_t>(offset + *read));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      *refusal = FileRefusal::FromErrno(errno);
      return false;
    }
    *read += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace platform
