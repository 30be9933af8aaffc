// CWindow: a window handle with the operations the game's windows call on
// themselves. Holds no ownership: destroying the CWindow leaves the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_types.h"

// The methods pass hwnd on and return the platform's answer unchanged. The handle is the only
// state, so a copy refers to the same window.
class CWindow {
 public:
  CWindow() = default;
  // Takes the handle unchecked; explicit keeps a raw handle from turning into a CWindow unasked.
  explicit CWindow(platform::HWND window) : hwnd(window) {}

  bool IsWindow() const { return platform::IsWindow(hwnd); }
  // Does not itself reset hwnd, so a plain CWindow still holds the old value afterwards; IsWindow,
  // not a null test, tells whether the window exists.
  bool DestroyWindow() { return platform::DestroyWindow(hwnd); }
  platform::HWND GetParent() const { return platform::GetParent(hwnd); }

  bool GetClientRect(Rect* rect) const { return platform::GetClientRect(hwnd, rect); }
  bool GetWindowRect(Rect* rect) const { return platform::GetWindowRect(hwnd, rect); }
  // The point is input and output: its client coordinates are replaced by screen ones.
  bool ClientToScreen(Point* point) const { return platform::ClientToScreen(hwnd, point); }
  bool SetWindowPos(platform::HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                    std::int32_t cy, std::uint32_t flags) {
    return platform::SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
  }
  // Read from the window on each call, never cached, so a change made through another CWindow
  // shows here as well.
  std::uint32_t GetStyle() const { return platform::GetWindowLong(hwnd, platform::GWL_STYLE); }
  std::uint32_t GetExStyle() const { return platform::GetWindowLong(hwnd, platform::GWL_EXSTYLE); }
  std::uint32_t GetWindowLong(int index) const { return platform::GetWindowLong(hwnd, index); }
  std::uint32_t SetWindowLong(int index, std::uint32_t value) {
    return platform::SetWindowLong(hwnd, index, value);
  }
  bool ShowWindow(int command) { return platform::ShowWindow(hwnd, command); }
  bool IsWindowVisible() const { return platform::IsWindowVisible(hwnd); }
  bool IsIconic() const { return platform::IsIconic(hwnd); }
  platform::HWND SetFocus() { return platform::SetFocus(hwnd); }
  std::string GetWindowText() const { return platform::GetWindowText(hwnd); }

  // Returns the handler's answer, whereas PostMessage only reports whether the message was queued.
  platform::LRESULT SendMessage(platform::UINT message, platform::WPARAM wParam = 0,
                                platform::LPARAM lParam = 0) {
    return platform::SendMessage(hwnd, message, wParam, lParam);
  }
  bool PostMessage(platform::UINT message, platform::WPARAM wParam = 0,
                   platform::LPARAM lParam = 0) {
    return platform::PostMessage(hwnd, message, wParam, lParam);
  }

  // Null until a window is attached; public, so code can hand it straight to platform calls.
  platform::HWND hwnd = nullptr;
};
