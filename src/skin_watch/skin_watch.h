// The skin's live reload, the watching half: the files of the skin being
// played are watched, and the window hears of each save as a message, on
// which the frame loads the skin again (or shows why it does not load).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/folder_watch/folder_watch.h"
#include "platform/window/window_types.h"

// Posted to the window once for each save of the skin's files, at most
// half a second after it (WM_APP + 2).
inline constexpr std::uint32_t kSkinChangedMessage = 0x8002;

// A save settles this long before the skin is read (an editor may write,
// rename and touch in turn); a file written on and on is read this late
// after it started changing.
inline constexpr std::uint32_t kSkinSettleMs = 100;
inline constexpr std::uint32_t kSkinLatestMs = 350;

// What to watch of the skin in `folder`: layout.ini and Sounds/ there, the
// folder of every bitmap its layout.ini names now (with its file), the
// folders on the way to them, and the sounds in Sounds/; of these folders,
// those that are there.
std::vector<platform::FolderWatch::Folder> SkinFolders(const std::wstring& folder);

class SkinWatch {
 public:
  // Watches the skin in `folder` and posts kSkinChangedMessage to
  // `window` (from the watch's thread). Null, with `*why`, when the
  // system gives no file watch.
  static std::unique_ptr<SkinWatch> Start(platform::HWND window, std::wstring folder,
                                          std::string* why = nullptr);
  // Watches what the skin's layout.ini names now: a save may have named
  // other files. False, with `*why`, when a folder could not be watched.
  bool Rewatch(std::string* why = nullptr);
  std::uint64_t Wakeups() const { return watch_->Wakeups(); }

 private:
  std::wstring folder_;
  std::unique_ptr<platform::FolderWatch> watch_;
};
