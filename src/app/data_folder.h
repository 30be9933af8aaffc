// Where the game's data (layout.ini, Skin/, Sounds/) lies. Beside the
// executable first, as in the build folder and in a portable copy; else in
// an installed prefix, found from the folder of the real executable (links
// resolved), so a prefix works wherever it is moved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DataFolderSearch {
  // The first place that holds a layout.ini; when none does, the folder
  // beside the executable, so that the failure to load is the old one.
  std::wstring folder;
  bool found = false;
  // Every place tried, in order, for the message that says none would do.
  std::vector<std::wstring> looked;
};

// From the installed executable's folder to the installed data: the
// relative path between the install's bin and data folders
// ("../share/morvelan" for the usual layout).
std::wstring_view InstalledDataFromExecutable();

// `executable` is the full path of the running program. Touches the disk
// only to resolve links and to look for layout.ini (in any case of its
// letters, as the skin loader finds it).
DataFolderSearch FindDataFolder(std::wstring_view executable);

// Whether `folder` holds a folder named `name` (in any case of its letters).
bool HoldsFolder(const std::wstring& folder, std::wstring_view name);

// "/a/b, /c/d": the places looked, for a start-up failure's text.
std::wstring LookedPlaces(const DataFolderSearch& search);
