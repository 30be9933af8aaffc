/*
 * Works out which folders and file names a skin depends on and keeps a folder watch set to them.
 * The list comes from the fixed names and from the bitmaps layout.ini names at that moment, so it
 * can go stale with a save; Rewatch builds it again from the file. Changes reach the game only as
 * a message posted to the window, and the one who handles it decides when to load the skin and
 * call Rewatch.
 */
#include "skin_watch/skin_watch.h"

#include <algorithm>
#include <optional>

#include "platform/paths/file_lookup.h"
#include "platform/paths/path_text.h"
#include "platform/profile/profile.h"
#include "platform/window/message_queue.h"
#include "view/layout_keys.h"

namespace {

// Keeps one entry for each folder and each name once within it, however many images share them.
// Paths and names are compared exactly, case included.
void Add(std::vector<platform::FolderWatch::Folder>& folders, const std::wstring& folder,
         const std::wstring& name) {
  const auto same =
      std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.path == folder; });
  if (same == folders.end()) {
    folders.push_back({folder, {name}});
  } else if (std::find(same->names.begin(), same->names.end(), name) == same->names.end()) {
    same->names.push_back(name);
  }
}

}  // namespace

std::vector<platform::FolderWatch::Folder> SkinFolders(const std::wstring& folder) {
  std::vector<platform::FolderWatch::Folder> folders;
  Add(folders, folder, L"layout.ini");
  // Sounds/ is listed as a name in the skin's folder as well as a folder of its own, so that its
  // appearing there is noticed.
  Add(folders, folder, kSkinSoundsFolder);
  if (const auto sounds = platform::JoinPath(folder, kSkinSoundsFolder)) {
    for (const wchar_t* name : kSkinSoundFiles) Add(folders, *sounds, name);
    Add(folders, *sounds, kSkinMusicFile);
  }
  const std::optional<std::wstring> layoutPath = platform::JoinPath(folder, L"layout.ini");
  if (!layoutPath) return folders;
  const platform::Profile layout = platform::Profile::Load(*layoutPath);
  for (const LayoutImageKey& key : kLayoutImageKeys) {
    const std::optional<std::wstring_view> value = layout.Find(kLayoutImagesSection, key.key);
    if (!value || value->empty()) continue;
    const std::optional<std::wstring> joined = platform::JoinPath(folder, *value);
    const std::optional<std::wstring> path =
        joined ? platform::CanonicalizePath(*joined) : std::nullopt;
    if (!path) continue;
    // The bitmap in its folder, and each folder on the way up to the
    // skin's: a folder renamed into place replaces every file in it.
    for (std::wstring at = *path;;) {
      const std::wstring up = platform::RemoveFileName(at);
      // Ends the climb at a path that gets no shorter, which would otherwise repeat for ever.
      if (up.empty() || up.size() >= at.size()) break;
      Add(folders, up, at.substr(up.back() == L'/' ? up.size() : up.size() + 1));
      // For art/t.bmp in the skin's folder, the first round lists t.bmp in art and the second
      // lists art in the skin's folder, where the climb ends. A bitmap outside the skin's folder
      // gets its own folder and none above it.
      if (up.size() <= folder.size() || !up.starts_with(folder)) break;
      at = up;
    }
  }
  // A folder that is not there is named in its parent's list, and watched
  // once a save makes it (a skin without Sounds/ plays the game's own).
  std::erase_if(folders, [](const auto& f) { return !platform::FindFile(f.path); });
  return folders;
}

std::unique_ptr<SkinWatch> SkinWatch::Start(platform::HWND window, std::wstring folder,
                                            std::string* why) {
  auto watch = std::make_unique<SkinWatch>();
  watch->folder_ = std::move(folder);
  // The callback holds only the window's handle and no pointer to this object, so it touches no
  // state shared with the user-interface thread.
  watch->watch_ =
      platform::FolderWatch::Start([window] { platform::PostMessage(window, kSkinChangedMessage); },
                                   kSkinSettleMs, kSkinLatestMs, why);
  if (!watch->watch_) return nullptr;
  // Needs folder_ and watch_, both set above. Its result is not tested: if a folder could not be
  // watched, the watch is returned all the same.
  watch->Rewatch(why);
  return watch;
}

bool SkinWatch::Rewatch(std::string* why) {
  // Hands over the complete list each time, not the differences from the last one.
  return watch_->Watch(SkinFolders(folder_), why);
}
