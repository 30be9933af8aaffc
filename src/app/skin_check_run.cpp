/*
 * Checks a skin folder from the command line by making its path absolute and wide, running the
 * checker under the player's memory limit and printing what it finds.
 */
#include "app/skin_check_run.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/player_settings.h"
#include "platform/paths/wide_text.h"
#include "skin_check/skin_check.h"

int RunSkinCheck(const std::string& folder,
                 const std::optional<std::filesystem::path>& settingsFile, std::FILE* out) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  // Empty after either failure, so one test below covers both.
  const std::optional<std::wstring> wide =
      error ? std::nullopt : platform::ToWide(absolute.string());
  if (!wide) {
    std::fprintf(out, "%s: %s\n", folder.c_str(),
                 error ? error.message().c_str() : "not a folder name");
    return 1;
  }
  PlayerSettings settings(std::cerr);
  settings.Load(settingsFile);
  SkinCheckOptions options;
  // Widened to 64 bits before the shift: 4096 megabytes are 2^32 bytes, which 32 bits cannot hold.
  options.memoryBytes = std::uint64_t{static_cast<std::uint32_t>(settings.Current().skinMegabytes)}
                        << 20;
  const SkinReport report = CheckSkin(*wide, options);
  for (const SkinProblem& problem : report.problems) {
    std::fprintf(out, "%s\n", problem.Text().c_str());
  }
  std::fprintf(out, "%s\n", report.Summary().c_str());
  return report.Loads() ? 0 : 1;
}
