// CFrameWindowImpl: the top-level frame. Creation takes the title, icon
// and accelerators from one resource number; the frame keeps a client
// window that fills its client area and gets its focus.
//
// A derived frame runs its own map first and chains here for what it left
// unhandled (or handled with `handled` cleared):
//   WM_SIZE        unless minimised, the client window is sized to the
//                  client area; passed on to the default procedure.
//   WM_SETFOCUS    the focus goes on to a visible client window.
//   WM_ERASEBKGND  answered 1 (nothing erased) when a client window exists.
//   WM_DESTROY     a window that is neither child nor pop-up posts WM_QUIT
//                  with exit code 1.
#pragma once

#include <cstdint>
#include <string>

#include "framework/app_resources.h"
#include "framework/window_impl.h"
#include "platform/window/accelerator.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window_styles.h"

template <class T, class TBase = CWindow>
class CFrameWindowImpl : public CWindowImpl<T, TBase> {
 public:
  // Title from string `resourceId` when windowName is empty; icon of the
  // same number; the accelerator table of that number is loaded once the
  // window exists. Null when the window could not be made.
  platform::HWND CreateFrame(platform::HWND parent, const Rect* rect, const std::string& windowName,
                             std::uint32_t style, std::uint32_t exStyle,
                             std::uint32_t resourceId = IDR_MAINFRAME) {
    const std::string title = windowName.empty() ? LoadResourceString(resourceId) : windowName;
    const auto icon = LoadIconPixels(resourceId, 32);
    const platform::HWND created =
        this->Create(parent, rect, title, style, exStyle, icon.empty() ? nullptr : icon.data(),
                     static_cast<std::int32_t>(icon.size() == 0 ? 0 : 32));
    if (created != nullptr) accelerators = LoadAccelerators(resourceId);
    return created;
  }

  // Accelerators: true when msg became a command.
  bool PreTranslateMessage(platform::MSG* msg) {
    return accelerators != nullptr && platform::TranslateAccelerator(this->hwnd, accelerators, msg);
  }

  void UpdateLayout() {
    Rect client;
    if (clientWindow == nullptr || !this->GetClientRect(&client)) return;
    platform::SetWindowPos(clientWindow, nullptr, 0, 0, client.right, client.bottom,
                           platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
  }

  bool ProcessWindowMessage(platform::HWND, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM, platform::LRESULT& result,
                            std::uint32_t mapId = 0) override {
    if (mapId != 0) return false;
    switch (message) {
      case platform::WM_SIZE:
        if (wParam != platform::SIZE_MINIMIZED) UpdateLayout();
        return false;
      case platform::WM_SETFOCUS:
        if (clientWindow != nullptr && platform::IsWindowVisible(clientWindow)) {
          platform::SetFocus(clientWindow);
        }
        return false;
      case platform::WM_ERASEBKGND:
        if (clientWindow == nullptr) return false;
        result = 1;
        return true;
      case platform::WM_DESTROY:
        if ((this->GetStyle() & (platform::WS_CHILD | platform::WS_POPUP)) == 0) {
          platform::PostQuitMessage(1);
        }
        return false;
      default:
        return false;
    }
  }

  platform::HWND clientWindow = nullptr;
  const platform::AcceleratorTable* accelerators = nullptr;
};
