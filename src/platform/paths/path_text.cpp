#include "platform/paths/path_text.h"

#include <algorithm>
#include <filesystem>

#include "platform/paths/wide_text.h"

namespace platform {

std::wstring RemoveFileName(std::wstring_view path) {
  const auto slash = path.rfind(L'/');
  if (slash == std::wstring_view::npos) return {};
  return std::wstring(path.substr(0, slash == 0 ? 1 : slash));
}

std::wstring SkinPathText(std::wstring_view relative) {
  std::wstring text(relative);
  std::replace(text.begin(), text.end(), L'\\', L'/');
  return text;
}

std::optional<std::wstring> JoinPath(std::wstring_view folder, std::wstring_view relative) {
  std::wstring joined(folder);
  if (joined.empty() || joined.back() != L'/') joined += L'/';
  joined += SkinPathText(relative);
  if (joined.size() > kMaxPathLength) return std::nullopt;
  return joined;
}

std::optional<std::wstring> CanonicalizePath(std::wstring_view path) {
  if (path.size() > kMaxPathLength) return std::nullopt;
  // Through UTF-8: a path built from a wide string would go through the
  // locale's conversion, which the "C" locale cannot do beyond ASCII.
  const auto native = ToUtf8(path);
  if (!native) return std::nullopt;
  auto canonical = ToWide(std::filesystem::path(*native).lexically_normal().native());
  if (!canonical || canonical->size() > kMaxPathLength) return std::nullopt;
  return canonical;
}

}  // namespace platform
