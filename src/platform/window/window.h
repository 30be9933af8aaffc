// Windows: creation and destruction, the family tree, geometry, styles,
// focus and the SDL window behind a top-level window.
//
// A window without WS_CHILD is top-level and is an SDL window; the size and
// position given for it are the outer rectangle, which in this layer equals
// the client area (the desktop's window manager draws any decoration
// outside it). Its sizes are in window units; on a HiDPI screen its
// drawable may have more pixels (SDL_WINDOW_ALLOW_HIGHDPI). A WS_CHILD
// window is a logical window inside its parent's client area, with no SDL
// window of its own.
//
// All of this runs on the window thread (see window_system.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_styles.h"
#include "platform/window/window_types.h"

struct SDL_Window;

namespace platform {

// A window's procedure. `context` is what was given at creation.
using WindowProc = LRESULT (*)(void* context, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam);

struct WindowCreateInfo {
  std::string title;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  // Outer rectangle (top-level: screen; child: parent's client area).
  // CW_USEDEFAULT in x lets the layer place it; in width, the layer sizes it
  // (top-level: 640 x 480; child: empty).
  std::int32_t x = CW_USEDEFAULT;
  std::int32_t y = CW_USEDEFAULT;
  std::int32_t width = CW_USEDEFAULT;
  std::int32_t height = CW_USEDEFAULT;
  HWND parent = nullptr;  // required with WS_CHILD, ignored otherwise
  WindowProc proc = nullptr;
  void* context = nullptr;
  // Top-level only: a square ARGB8888 icon, copied at creation; may be null.
  const std::uint32_t* iconPixels = nullptr;
  std::int32_t iconSize = 0;
};

// Largest width or height a window may have (sizes travel in 16 bits).
inline constexpr std::int32_t kMaxWindowExtent = 16384;

// Creates the window, sends it WM_CREATE (lParam: the WindowCreateInfo*),
// then WM_SIZE with its client size, and shows it when WS_VISIBLE is set;
// a top-level window with WS_MAXIMIZE shows maximised.
// Null when the arguments are bad (no procedure, WS_CHILD without a live
// parent, a size beyond kMaxWindowExtent), SDL refuses the window, or
// WM_CREATE answers -1 (the window is then destroyed again, with
// WM_DESTROY).
HWND CreateWindow(const WindowCreateInfo& info);
// SDL's words for the last failure of a window, display or renderer call,
// for a person; empty when it gave none.
std::string LastWindowError();

// Sends WM_DESTROY to the window and then to its children (parent first),
// then WM_NCDESTROY, children first, each handle turning stale right after
// its WM_NCDESTROY. False for a stale handle or a window already being
// destroyed.
bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);          // null for a top-level window
HWND GetTopLevelWindow(HWND hwnd);  // follows GetParent to the end

// The SDL window of `hwnd`'s top-level ancestor, or null. Valid until that
// window's WM_NCDESTROY; a holder that must outlive it (a renderer) takes
// ShareSdlWindow instead, which keeps SDL's window (hidden once ours is
// destroyed) and SDL's video alive until the last share is dropped.
SDL_Window* GetSdlWindow(HWND hwnd);
std::shared_ptr<SDL_Window> ShareSdlWindow(HWND hwnd);
// The SDL id of the top-level ancestor, 0 for a stale handle.
std::uint32_t GetSdlWindowId(HWND hwnd);
// The desktop size of the display the top-level ancestor is on. False for
// a stale handle or a display that cannot tell.
bool GetDesktopSize(HWND hwnd, Point* size);
// The top-level ancestor's size as SDL has it now: after leaving full
// screen it is there at once, while GetClientRect hears of it only at the
// next event pump. False for a stale handle.
bool GetSdlWindowSize(HWND hwnd, Point* size);

// Geometry. Client rectangles start at 0, 0. A minimised window keeps
// reporting its last client size. False for a stale handle.
bool GetClientRect(HWND hwnd, Rect* rect);
bool GetWindowRect(HWND hwnd, Rect* rect);  // outer, screen coordinates
bool ClientToScreen(HWND hwnd, Point* point);

// The outer rectangle of a window whose client area is `rect`.
bool AdjustWindowRectEx(Rect* rect, std::uint32_t style, bool menu, std::uint32_t exStyle);

// How far the window manager's decoration reaches beyond the client area
// on each side (all 0 where there is none or it cannot be told). False
// for a stale handle or a child.
bool GetFrameBorders(HWND hwnd, Rect* borders);

// The screen rectangle of every display (monitor) there is now.
std::vector<Rect> GetMonitorRects();

// Moves and/or sizes (outer rectangle), shows or hides; sends WM_SIZE when
// the client size changed. insertAfter is accepted and ignored: there is
// one top-level window and its children do not overlap.
bool SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, std::uint32_t flags);

// Style words. Setting acts on what SDL can do: WS_CAPTION (bordered),
// WS_THICKFRAME (resizable, and so maximisable: WS_MAXIMIZEBOX adds
// nothing), WS_VISIBLE (shown), WS_EX_TOPMOST (always on top). WS_MINIMIZE
// and WS_MAXIMIZE report the state. SetWindowLong answers the previous
// word, 0 for a stale handle.
std::uint32_t GetWindowLong(HWND hwnd, int index);
std::uint32_t SetWindowLong(HWND hwnd, int index, std::uint32_t value);

// SW_ commands; answers whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
bool IsWindowVisible(HWND hwnd);
bool IsIconic(HWND hwnd);  // minimised (for a child: its top-level window is)
bool IsZoomed(HWND hwnd);  // maximised, the same way

// Replaces the window's procedure; the next message goes to the new one.
bool SetWindowProc(HWND hwnd, WindowProc proc, void* context);
std::string GetWindowText(HWND hwnd);

// Keyboard focus: the window that key messages go to, null while none of
// our windows is active. SetFocus sends WM_KILLFOCUS / WM_SETFOCUS and
// answers the previous focus.
HWND GetFocus();
HWND SetFocus(HWND hwnd);
HWND GetActiveWindow();

// Painting: an invalid window gets WM_PAINT when the queue is otherwise
// empty; retrieving that WM_PAINT validates it.
bool InvalidateWindow(HWND hwnd);
bool ValidateWindow(HWND hwnd);

}  // namespace platform
