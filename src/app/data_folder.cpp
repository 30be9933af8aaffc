/*
 * Finds the folder with layout.ini by trying at most two places: the executable's folder as given,
 * then the installed data folder reckoned from the executable with its links resolved.
 * FindDataFolder records each place before probing it, and LookedPlaces joins that record into
 * text. The folder answered moves away from the first place only when the second one passes the
 * probe.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/paths/file_lookup.h"
#include "platform/paths/path_text.h"
#include "platform/paths/wide_text.h"

#ifndef MORVELAN_DATA_FROM_BIN
#define MORVELAN_DATA_FROM_BIN "../share/morvelan"
#endif

namespace fs = std::filesystem;

namespace {

// A directory called layout.ini does not count, and a path that cannot be joined or checked reads
// as not found.
bool HoldsLayout(const std::wstring& folder) {
  const std::optional<std::wstring> layout = platform::JoinPath(folder, L"layout.ini");
  if (!layout) return false;
  const std::optional<fs::path> found = platform::FindFile(*layout);
  std::error_code ignored;
  return found && fs::is_regular_file(*found, ignored);
}

// The folder of the executable with every link resolved; the path as given
// when it cannot be resolved.
std::wstring RealFolder(std::wstring_view executable) {
  const std::wstring given = platform::RemoveFileName(executable);
  const std::optional<std::string> native = platform::ToUtf8(executable);
  if (!native) return given;
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist, so a missing file alone does
  // not force the fallback.
  const fs::path real = fs::weakly_canonical(fs::path(*native), error);
  if (error) return given;
  const std::optional<std::wstring> wide = platform::ToWide(real.parent_path().native());
  return wide ? *wide : given;
}

}  // namespace

std::wstring_view InstalledDataFromExecutable() {
  static const std::wstring relative = platform::ToWideKeepingBytes(MORVELAN_DATA_FROM_BIN);
  return relative;
}

DataFolderSearch FindDataFolder(std::wstring_view executable) {
  DataFolderSearch search;
  search.folder = platform::RemoveFileName(executable);
  search.looked.push_back(search.folder);
  if (HoldsLayout(search.folder)) {
    search.found = true;
    return search;
  }
  // With the default relative path, /usr/local/bin/game linking to /opt/g/bin/game gives
  // /opt/g/bin/../share/morvelan, which becomes /opt/g/share/morvelan.
  const std::optional<std::wstring> joined =
      platform::JoinPath(RealFolder(executable), InstalledDataFromExecutable());
  const std::optional<std::wstring> installed =
      joined ? platform::CanonicalizePath(*joined) : std::nullopt;
  // A second place equal to the first would be probed and listed twice.
  if (!installed || *installed == search.folder) return search;
  search.looked.push_back(*installed);
  if (HoldsLayout(*installed)) {
    search.folder = *installed;
    search.found = true;
  }
  return search;
}

bool HoldsFolder(const std::wstring& folder, std::wstring_view name) {
  const std::optional<std::wstring> path = platform::JoinPath(folder, name);
  const std::optional<fs::path> found = path ? platform::FindFile(*path) : std::nullopt;
  std::error_code ignored;
  return found && fs::is_directory(*found, ignored);
}

std::wstring LookedPlaces(const DataFolderSearch& search) {
  std::wstring text;
  for (const std::wstring& place : search.looked) {
    if (!text.empty()) text += L", ";
    text += place;
  }
  return text;
}
