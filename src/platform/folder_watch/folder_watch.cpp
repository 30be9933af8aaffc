/*
 * Turns bursts of inotify events into single calls of a callback on a thread of its own. Start
 * opens an inotify descriptor and an eventfd and launches Run, which polls both; Watch swaps the
 * set of watches under a mutex that Run takes to check each batch of events. A matching event only
 * moves a deadline, and the callback runs when poll times out at it. The destructor writes the
 * eventfd to end the thread, then joins it.
 */
#include "platform/folder_watch/folder_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/paths/file_lookup.h"
#include "platform/paths/wide_text.h"

namespace platform {
namespace {

constexpr std::uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

// Only A to Z are folded: Skin.INI equals skin.ini, but É and é differ.
bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

}  // namespace

std::unique_ptr<FolderWatch> FolderWatch::Start(std::function<void()> changed,
                                                std::uint32_t settleMs, std::uint32_t latestMs,
                                                std::string* why) {
  std::unique_ptr<FolderWatch> watch(new FolderWatch());
  watch->changed_ = std::move(changed);
  watch->settleMs_ = settleMs;
  // The upper bound may not undercut the settle time: settleMs 300 with latestMs 100 gives 300.
  watch->latestMs_ = std::max(latestMs, settleMs);
  watch->inotify_ = FileDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  watch->stop_ = FileDescriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!watch->inotify_ || !watch->stop_) {
    if (why) *why = std::string("no file watch (") + std::strerror(errno) + ")";
    return nullptr;
  }
  try {
    watch->thread_ = std::thread([w = watch.get()] { w->Run(); });
  } catch (const std::system_error& error) {
    if (why) *why = std::string("no thread for the file watch (") + error.what() + ")";
    return nullptr;
  }
  return watch;
}

FolderWatch::~FolderWatch() {
  // No thread runs when Start gave up before or at launching it; there is then nothing to stop.
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // The eventfd cannot be full: it is written once.
    [[maybe_unused]] const ssize_t written = ::write(stop_.Get(), &one, sizeof one);
    thread_.join();
  }
}

bool FolderWatch::Watch(const std::vector<Folder>& folders, std::string* why) {
  // Held to the end, so that Run cannot match an event of a new watch before its names are stored.
  std::lock_guard lock(mutex_);
  for (const auto& [wd, names] : watches_) ::inotify_rm_watch(inotify_.Get(), wd);
  watches_.clear();
  bool all = true;
  for (const Folder& folder : folders) {
    const std::optional<std::filesystem::path> found = FindFile(folder.path);
    const int wd =
        found ? ::inotify_add_watch(inotify_.Get(), found->c_str(), kEvents | IN_ONLYDIR) : -1;
    if (wd < 0) {
      if (all && why) {
        *why = ToDisplayUtf8(folder.path) + ": " + (found ? std::strerror(errno) : "missing");
      }
      all = false;
      continue;
    }
    // Two names of one folder give one watch: its names join.
    std::vector<std::wstring>& names = watches_[wd];
    if (names.size() == 1 && names.front().empty()) continue;  // any file counts already
    if (folder.names.empty()) {
      names = {L""};
    } else {
      names.insert(names.end(), folder.names.begin(), folder.names.end());
    }
  }
  return all;
}

bool FolderWatch::Counts(int wd, std::string_view name) const {
  const auto found = watches_.find(wd);
  // Events still queued from a watch that Watch has since removed find no entry and are dropped.
  if (found == watches_.end()) return false;
  const std::wstring wide = ToWideKeepingBytes(name);
  return std::any_of(found->second.begin(), found->second.end(), [&](const std::wstring& n) {
    return n.empty() || SameIgnoringAsciiCase(n, wide);
  });
}

void FolderWatch::Run() {
  using Clock = std::chrono::steady_clock;
  bool pending = false;
  Clock::time_point first, last;
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    int timeout = -1;
    if (pending) {
      const auto now = Clock::now();
      const auto settle = last + std::chrono::milliseconds(settleMs_);
      const auto latest = first + std::chrono::milliseconds(latestMs_);
      // With 200 and 1000 ms and a change every 100 ms from 0 on, the change at 900 gives
      // min(1100, 1000): the call comes at 1000 although changes go on.
      const auto until = std::min(settle, latest);
      timeout =
          until <= now
              ? 0
              : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
    }
    pollfd fds[2] = {{inotify_.Get(), POLLIN, 0}, {stop_.Get(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    ++wakeups_;
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Looked at before the timeout, so a pending change is dropped on stopping.
    if (fds[1].revents != 0) return;
    // Only a pending burst sets a timeout, so this is its deadline. The mutex is free here, so the
    // callback may call Watch.
    if (ready == 0) {
      pending = false;
      changed_();
      continue;
    }
    if ((fds[0].revents & POLLIN) == 0) continue;
    // Reads until the queue is empty; the descriptor does not block, so read then fails instead of
    // waiting.
    for (;;) {
      const ssize_t got = ::read(inotify_.Get(), buffer, sizeof buffer);
      if (got <= 0) break;
      std::lock_guard lock(mutex_);
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Records vary in length: len bytes of name, padded with nulls, follow each header.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (at > got) break;
        const std::string_view name =
            event->len ? std::string_view(event->name, ::strnlen(event->name, event->len))
                       : std::string_view();
        // A full queue lost events: something may have changed.
        if ((event->mask & IN_Q_OVERFLOW) != 0 || Counts(event->wd, name)) {
          const auto now = Clock::now();
          if (!pending) first = now;
          pending = true;
          last = now;
        }
      }
    }
  }
}

}  // namespace platform
