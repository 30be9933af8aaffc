#include "platform/paths/file_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/paths/wide_text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folding only ASCII bytes leaves every multi-byte UTF-8 sequence intact.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The entry of `folder` called `name` ignoring case, if any.
std::optional<std::string> MatchInFolder(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
  std::optional<std::string> best;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string entry = it->path().filename().native();
    if (SameIgnoringAsciiCase(entry, name) && (!best || entry < *best)) best = entry;
  }
  if (error) return std::nullopt;
  return best;
}

}  // namespace

std::optional<fs::path> FindFile(std::wstring_view path) {
  const auto native = ToUtf8(path);
  if (!native || native->empty()) return std::nullopt;
  const fs::path wanted(*native);
  if (Exists(wanted)) return wanted;

  fs::path found;
  for (const fs::path& part : wanted) {
    const std::string& name = part.native();
    const bool folderPart =
        name.empty() || part == wanted.root_directory() || name == "." || name == "..";
    if (folderPart || Exists(found / part)) {
      found /= part;
      continue;
    }
    const auto match = MatchInFolder(found, name);
    if (!match) return std::nullopt;
    found /= *match;
  }
  if (!Exists(found)) return std::nullopt;
  return found;
}

StdioFile OpenFileForReading(std::wstring_view path) {
  const auto found = FindFile(path);
  if (!found) return nullptr;
  const int fd = ::open(found->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  return StdioFile(file);
}

}  // namespace platform
