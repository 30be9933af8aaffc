#include "platform/paths/file_lookup.h"

#include <string>
#include <system_error>

#include "base/text.h"
#include "platform/paths/wide_text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Simple case folding (Unicode's) of the scripts skin names are written
// in: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic. Kept bytes
// (names that are not UTF-8) fold to themselves.
char32_t FoldCase(char32_t c) {
  // Runs of capital and small pairs, the capital on the even or odd code.
  const auto pairEven = [c] { return c | 1u; };
  const auto pairOdd = [c] { return (c & 1u) ? c + 1 : c; };
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c == 0xB5) return 0x3BC;  // micro sign: mu
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  // Dotted capital I and dotless small i have no simple folding.
  if (c >= 0x100 && c <= 0x12F) return pairEven();
  if (c >= 0x132 && c <= 0x137) return pairEven();
  if (c >= 0x139 && c <= 0x148) return pairOdd();
  if (c >= 0x14A && c <= 0x177) return pairEven();
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return pairOdd();
  if (c == 0x17F) return U's';  // long s
  // Greek: capitals with tonos, the plain and dialytika capitals, final sigma.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB) return c == 0x3A2 ? c : c + 32;
  if (c == 0x3C2) return 0x3C3;
  // Cyrillic: the two rows of capitals, then the pairs of the other
  // languages' letters (capital even, except in the run after palochka).
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x460 && c <= 0x481) return pairEven();
  if (c >= 0x48A && c <= 0x4BF) return pairEven();
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return pairOdd();
  if (c >= 0x4D0 && c <= 0x52F) return pairEven();
  return c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::wstring x = ToWideKeepingBytes(a);
  const std::wstring y = ToWideKeepingBytes(b);
  return SameName(std::wstring_view(x), std::wstring_view(y),
                  [](wchar_t c) { return FoldCase(static_cast<char32_t>(c)); });
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The entry of `folder` called `name` ignoring case, if any.
std::optional<std::string> MatchInFolder(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // An empty folder means the first component of a relative path, which is looked up in the
  // current folder.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
  std::optional<std::string> best;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string entry = it->path().filename().native();
    // Directory order is not fixed; taking the smallest name makes the choice the same on every
    // run.
    if (SameIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
  }
  // A listing that broke off may have missed a smaller match, so it counts as no match.
  if (error) return std::nullopt;
  return best;
}

}  // namespace

std::optional<fs::path> FindFile(std::wstring_view path) {
  const auto native = ToUtf8(path);
  if (!native || native->empty()) return std::nullopt;
  const fs::path wanted(*native);
  if (Exists(wanted)) return wanted;

  // For "Skins/Main.BMP" where only "skins/main.bmp" exists, found grows from empty to "skins" and
  // then to "skins/main.bmp".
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
  // Root, "." and ".." parts were appended without a check, so the finished path is tested as a
  // whole.
  if (!Exists(found)) return std::nullopt;
  return found;
}

}  // namespace platform
