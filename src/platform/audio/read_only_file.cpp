/*
 * Opens a file by its wide path: the path becomes UTF-8, the file is opened as a descriptor,
 * checked to be a regular one, and then wrapped in a stdio stream. A failed step gives null and
 * leaves no descriptor open.
 */
#include "platform/audio/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<std::string> WideToUtf8(const wchar_t* path) {
  if (!path) return std::nullopt;
  std::string out;
  for (const wchar_t* p = path; *p; ++p) {
    const auto c = static_cast<std::uint32_t>(*p);
    // Surrogates are refused, not joined into pairs.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // 0x20AC, for example, becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

FilePtr OpenRegularFile(const wchar_t* path) {
  const auto name = WideToUtf8(path);
  if (!name) return nullptr;
  // Non-blocking so that a FIFO under the name cannot stall the open.
  const int fd = ::open(name->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // Asks the open descriptor, not the name, so the file checked is the one read even if the name
  // changes hands meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  // The stream owns the descriptor only once fdopen succeeds.
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  return FilePtr(file);
}

}  // namespace platform
