/*
 * Works out per-user folders from the environment. Each public function passes its own variable
 * and a fallback below HOME to UserFolder, which tries them in that order, while
 * AbsoluteFromEnvironment decides which values count. No folder is created or looked up here.
 */
#include "platform/paths/user_folders.h"

#include <cstdlib>

namespace platform {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> UserFolder(const char* variable,
                                                const std::filesystem::path& underHome) {
  if (auto folder = AbsoluteFromEnvironment(variable)) return folder;
  // Also reached when the variable is set but relative: XDG_DATA_HOME=data with HOME=/home/u gives
  // /home/u/.local/share.
  if (auto home = AbsoluteFromEnvironment("HOME")) return *home / underHome;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigFolder() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> UserDataFolder() {
  return UserFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> UserStateFolder() {
  return UserFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

}  // namespace platform
