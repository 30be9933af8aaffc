#include "app/remembered_window.h"

#include <string>

#include "platform/files/small_file.h"
#include "platform/window/window.h"

void RememberedWindow::Load(std::optional<std::filesystem::path> file,
                            const std::vector<Rect>& monitors) {
  file_ = std::move(file);
  writable_ = file_.has_value();
  reported_ = false;
  saved_ = current_ = WindowGeometry();
  if (!file_) return;
  const platform::FileRead read = platform::ReadSmallFile(*file_, kMaxFileBytes);
  if (read.status == platform::FileRead::Missing) return;
  if (read.status == platform::FileRead::Failed) {
    writable_ = false;
    log_ << "morvelan: " << read.error << "; the window opens at its first size\n";
    log_.flush();
    return;
  }
  const std::optional<WindowGeometry> geometry = ParseWindowGeometry(read.contents);
  if (!geometry) {
    log_ << "morvelan: " << file_->string()
         << ": not a window geometry; the window opens at its first size\n";
    log_.flush();
    return;
  }
  saved_ = *geometry;
  // Quietly: a monitor unplugged is no fault of the file.
  if (FitsOnAMonitor(*geometry, monitors)) current_ = *geometry;
}

void RememberedWindow::Follow(platform::HWND frame) {
  if (!platform::IsWindow(frame) || platform::IsIconic(frame)) return;
  if (platform::IsZoomed(frame)) {
    current_.maximized = true;
    return;
  }
  Rect client, borders;
  if (!platform::GetWindowRect(frame, &client) || !platform::GetFrameBorders(frame, &borders)) {
    return;
  }
  FollowPlace(client, borders);
}

void RememberedWindow::FollowPlace(const Rect& client, const Rect& borders) {
  if (borders != Rect{}) frameBorders_ = borders;
  // The corner the window was asked for: where its frame begins.
  current_ = WindowGeometry{client.left - frameBorders_.left, client.top - frameBorders_.top,
                            client.right - client.left, client.bottom - client.top, false};
}

void RememberedWindow::Save() {
  if (!Unsaved()) return;
  std::string error;
  bool kept = false;
  const bool done = platform::UpdateSmallFile(
      *file_, kMaxFileBytes,
      [&](const platform::FileRead& now) -> std::optional<std::string> {
        if (now.status == platform::FileRead::Failed) {
          error = now.error;
          return std::nullopt;
        }
        kept = true;
        // Another copy of the game may have left it just so.
        if (now.status == platform::FileRead::Read &&
            ParseWindowGeometry(now.contents) == current_) {
          return std::nullopt;
        }
        return WindowGeometryText(current_);
      },
      &error);
  if (done && kept) {
    saved_ = current_;
    return;
  }
  // Said once: the place is tried again with each change, and at the end.
  if (!reported_) {
    log_ << "morvelan: " << error << "; the window's place is not kept\n";
    log_.flush();
  }
  reported_ = true;
}
