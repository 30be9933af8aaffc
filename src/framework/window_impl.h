// CWindowImpl: a C++ object that is a window's procedure. Every message of
// the window goes to ProcessWindowMessage; what it leaves unhandled goes to
// the default procedure; OnFinalMessage follows the window's last message.
//
// TBase is the handle class (CWindow, or a class built on it); T, the
// concrete window class, names the window kind.
#pragma once

#include <cstdint>
#include <string>

#include "framework/message_map.h"
#include "framework/window.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

template <class TBase = CWindow>
class CWindowImplBaseT : public TBase, public CMessageMap {
 public:
  CWindowImplBaseT() = default;
  CWindowImplBaseT(const CWindowImplBaseT&) = delete;
  CWindowImplBaseT& operator=(const CWindowImplBaseT&) = delete;

  // A window that outlives its object is cut loose first (its messages go
  // to the default procedure) and then destroyed.
  virtual ~CWindowImplBaseT() {
    if (platform::IsWindow(this->hwnd)) {
      platform::SetWindowProc(this->hwnd, &DetachedProc, nullptr);
      platform::DestroyWindow(this->hwnd);
    }
    this->hwnd = nullptr;
  }

  virtual platform::WindowProc GetWindowProc() { return &WindowProc; }
  // Called once the window is gone (hwnd is already null); may delete this.
  virtual void OnFinalMessage(platform::HWND) {}

  // Creates the window with this object as its procedure. rect is the outer
  // rectangle (null: the layer's default), parent is required for WS_CHILD.
  // Null when a window already exists or the creation fails.
  platform::HWND Create(platform::HWND parent, const Rect* rect, const std::string& windowName,
                        std::uint32_t style, std::uint32_t exStyle = 0,
                        const std::uint32_t* iconPixels = nullptr, std::int32_t iconSize = 0) {
    if (platform::IsWindow(this->hwnd)) return nullptr;
    this->hwnd = nullptr;
    platform::WindowCreateInfo info;
    info.title = windowName;
    info.style = style;
    info.exStyle = exStyle;
    if (rect != nullptr) {
      info.x = rect->left;
      info.y = rect->top;
      info.width = rect->right - rect->left;
      info.height = rect->bottom - rect->top;
    }
    info.parent = parent;
    info.proc = GetWindowProc();
    info.context = this;
    info.iconPixels = iconPixels;
    info.iconSize = iconSize;
    const platform::HWND created = platform::CreateWindow(info);
    if (created == nullptr) this->hwnd = nullptr;
    return created;
  }

  platform::LRESULT DefWindowProc(platform::UINT message, platform::WPARAM wParam,
                                  platform::LPARAM lParam) {
    return platform::DefWindowProc(this->hwnd, message, wParam, lParam);
  }

 private:
  static platform::LRESULT WindowProc(void* context, platform::HWND window, platform::UINT message,
                                      platform::WPARAM wParam, platform::LPARAM lParam) {
    auto* self = static_cast<CWindowImplBaseT*>(context);
    if (self->hwnd == nullptr) self->hwnd = window;  // the first message is WM_CREATE
    platform::LRESULT result = 0;
    if (!self->ProcessWindowMessage(window, message, wParam, lParam, result, 0)) {
      result = platform::DefWindowProc(window, message, wParam, lParam);
    }
    if (message == platform::WM_NCDESTROY) {
      self->hwnd = nullptr;
      self->OnFinalMessage(window);
    }
    return result;
  }

  static platform::LRESULT DetachedProc(void*, platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam) {
    return platform::DefWindowProc(window, message, wParam, lParam);
  }
};

template <class T, class TBase = CWindow>
class CWindowImpl : public CWindowImplBaseT<TBase> {};
