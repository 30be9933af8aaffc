#include "platform/paths/executable_path.h"

#include <unistd.h>

#include <vector>

#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "platform/paths/wide_text.h"

namespace platform {

std::optional<std::wstring> ReadLinkPath(const std::filesystem::path& link) {
  // One byte more than the longest acceptable UTF-8 path, so that a target
  // filling the buffer is known to be too long rather than silently cut.
  std::vector<char> buffer(kMaxPathLength * 4 + 1);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  auto path = ToWide(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
  if (!path || path->size() > kMaxPathLength) return std::nullopt;
  return path;
}

std::optional<std::wstring> ExecutablePath() {
  return ReadLinkPath("/proc/self/exe");
}

std::optional<std::wstring> ExecutableFolder() {
  const auto path = ExecutablePath();
  if (!path) return std::nullopt;
  return RemoveFileName(*path);
}

}  // namespace platform
