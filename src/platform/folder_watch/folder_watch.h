// Watching folders for changed files (inotify), for the skin's live
// reload. A thread of its own sleeps in poll() until something changes:
// nothing wakes while nothing changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_descriptor.h"

namespace platform {

class FolderWatch {
 public:
  struct Folder {
    std::wstring path;  // found ignoring case, as skin files are
    // The files that count, compared ignoring ASCII case; empty: any.
    std::vector<std::wstring> names;
  };

  // Starts the thread. `changed` runs on it once for each burst of changes
  // (a file made, written and closed, renamed in or out, or removed):
  // `settleMs` after the last change of the burst, and at most `latestMs`
  // after its first, so that an editor's write-then-rename is one call and
  // a file written on and on is still seen. Null, with `*why` (when given),
  // when the system gives no watch or thread.
  static std::unique_ptr<FolderWatch> Start(std::function<void()> changed, std::uint32_t settleMs,
                                            std::uint32_t latestMs, std::string* why = nullptr);
  // Stops and joins the thread; `changed` is not called after.
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Replaces the folders watched: the directory is watched, not its files,
  // since editors replace a file by renaming another over it. False, with
  // `*why`, when a folder cannot be watched; the others still are.
  bool Watch(const std::vector<Folder>& folders, std::string* why = nullptr);

  // How often the thread has woken from its sleep so far (for the check
  // that a still game keeps it asleep). Any thread.
  std::uint64_t Wakeups() const { return wakeups_.load(); }

 private:
  FolderWatch() = default;
  void Run();
  // Whether the event's file is one that counts. Under mutex_.
  bool Counts(int wd, std::string_view name) const;

  std::function<void()> changed_;
  std::uint32_t settleMs_ = 0;
  std::uint32_t latestMs_ = 0;
  FileDescriptor inotify_;
  FileDescriptor stop_;  // an eventfd: written once to end the thread
  mutable std::mutex mutex_;
  std::map<int, std::vector<std::wstring>> watches_;  // names per watch; empty: any
  std::atomic<std::uint64_t> wakeups_{0};
  std::thread thread_;
};

}  // namespace platform
