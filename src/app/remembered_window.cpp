#include "app/remembered_window.h"

#include <string>

#include "platform/window/window.h"

void RememberedWindow::Load(std::optional<std::filesystem::path> file,
                            const std::vector<Rect>& monitors) {
  file_ = PlayerFile(std::move(file), kMaxFileBytes, log_);
  reported_ = false;
  saved_ = current_ = WindowGeometry();
  const std::optional<std::string> text = file_.Read("the window opens at its first size");
  if (!text) return;
  const std::optional<WindowGeometry> geometry = ParseWindowGeometry(*text);
  if (!geometry) {
    file_.ReportOnFile("not a window geometry; the window opens at its first size");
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
  const PlayerFile::Saved saved = file_.Update(
      [&](std::string_view now) -> std::optional<std::string> {
        // Another copy of the game may have left it just so.
        if (ParseWindowGeometry(now) == current_) return std::nullopt;
        return WindowGeometryText(current_);
      },
      &error);
  if (saved == PlayerFile::Saved::kDone) {
    saved_ = current_;
    return;
  }
  // Said once: the place is tried again with each change, and at the end.
  if (!reported_) file_.Report(error + "; the window's place is not kept");
  reported_ = true;
}
