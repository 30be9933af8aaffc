// The top-level window a test's view lives in, as the main frame makes
// it: 800 x 600 at the desktop's corner, titled "Morvelan".
#pragma once

#include <cstdint>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace test_support {

// Sizes the window at `context` (a platform::HWND, once set) to the
// frame's client area, as the main frame does with its view.
inline platform::LRESULT FrameProc(void* context, platform::HWND hwnd, platform::UINT message,
                                   platform::WPARAM wParam, platform::LPARAM lParam) {
  const auto* child = static_cast<const platform::HWND*>(context);
  if (message == platform::WM_SIZE && child != nullptr && *child != nullptr) {
    platform::SetWindowPos(*child, nullptr, 0, 0, platform::LoWord(lParam),
                           platform::HiWord(lParam), platform::SWP_NOZORDER);
    return 0;
  }
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

// A frame of `style` whose child `*child` follows its size; null when the
// window cannot be made. `child` must outlive the frame.
inline platform::HWND CreateTestFrame(std::uint32_t style, const platform::HWND* child) {
  platform::WindowCreateInfo frame;
  frame.title = "Morvelan";
  frame.style = style;
  frame.x = frame.y = 0;
  frame.width = 800;
  frame.height = 600;
  frame.proc = &FrameProc;
  frame.context = const_cast<platform::HWND*>(child);
  return platform::CreateWindow(frame);
}

}  // namespace test_support
