// Message boxes: SDL's simple message box, or a capture while a test holds
// one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace platform {

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;

inline constexpr int IDOK = 1;

// Shows text under caption (UTF-8), over owner's window when it has one,
// with the icon of type (error, warning, information). Blocks until the
// user closes it; answers IDOK, or 0 when no box could be shown. An
// interrupt or terminate signal ends the process while the box is up.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

struct ShownMessageBox {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
};

// While alive, MessageBox records here instead of showing anything and
// answers IDOK. One at a time; create and destroy on the window thread.
class MessageBoxCapture {
 public:
  MessageBoxCapture();
  ~MessageBoxCapture();
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  const std::vector<ShownMessageBox>& Shown() const { return shown_; }

 private:
  friend int MessageBox(HWND, const std::string&, const std::string&, UINT);
  std::vector<ShownMessageBox> shown_;
  MessageBoxCapture* previous_;
};

}  // namespace platform
