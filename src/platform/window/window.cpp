/*
 * Implements the window calls on top of WindowManager's records. Top-level windows own an SDL
 * window; children exist only as records, with a position relative to their parent. Handles are
 * looked up afresh through Manager and Lookup, which answer null off the owner thread, so calls
 * made there fail without touching anything. Window procedures run synchronously inside many of
 * these calls and may destroy windows, so a record pointer must not be used after manager->Call
 * without another Find.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window_manager.h"

namespace platform {
namespace {

// Used when a top-level window is created with a default width; children start at 0 x 0 instead.
constexpr std::int32_t kDefaultTopLevelWidth = 640;
constexpr std::int32_t kDefaultTopLevelHeight = 480;

// Null both when no manager exists and when the caller is on another thread; callers treat the two
// alike.
WindowManager* Manager() {
  WindowManager* manager = WindowManager::Current();
  return manager != nullptr && manager->OnOwnerThread() ? manager : nullptr;
}

WindowRecord* Lookup(HWND hwnd) {
  WindowManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->Find(hwnd);
}

bool ApplyIcon(SDL_Window* window, const std::uint32_t* argb, std::int32_t size) {
  if (argb == nullptr || size <= 0 || size > 256) return false;
  // The surface only borrows the caller's pixels, 4 bytes each, hence the pitch of size * 4. SDL
  // copies the icon when it is set, so the surface can go at once and the pixels stay the
  // caller's.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(argb), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return false;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

// Each SDL window holds its own reference on SDL's video, so a renderer
// that shares the window can still tear down after the WindowSystem.
std::shared_ptr<SDL_Window> MakeSdlWindow(const WindowCreateInfo& info, std::int32_t w,
                                          std::int32_t h) {
  // SDL counts these initialisations. This one is paired with a quit either in the failure path
  // below or in the deleter.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // The drawable in the screen's own pixels wherever SDL knows them apart
  // from window units (Wayland, macOS); X11 has only pixels.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if ((info.style & WS_CAPTION) == 0) flags |= SDL_WINDOW_BORDERLESS;
  if ((info.style & WS_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
  if ((info.style & WS_MAXIMIZE) != 0) flags |= SDL_WINDOW_MAXIMIZED;
  if ((info.exStyle & WS_EX_TOPMOST) != 0) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // The default x decides for both coordinates; y is then ignored.
  const int x = info.x == CW_USEDEFAULT ? SDL_WINDOWPOS_UNDEFINED : info.x;
  const int y = info.x == CW_USEDEFAULT ? SDL_WINDOWPOS_UNDEFINED : info.y;
  // SDL windows need sides of at least 1, while a record may hold 0; the clamp bridges the two.
  SDL_Window* window =
      SDL_CreateWindow(info.title.c_str(), x, y, std::max(w, 1), std::max(h, 1), flags);
  if (window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Runs when the last holder lets go, which may be after the record is erased. The window must be
  // destroyed before its reference on the video is dropped.
  return std::shared_ptr<SDL_Window>(window, [](SDL_Window* w) {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  });
}

// Lists parents before their children: A with children B and C, where B has child D, gives A, B,
// D, C. DestroyWindow relies on this order in both directions.
void CollectPreorder(WindowManager& manager, HWND hwnd, std::vector<HWND>& out) {
  WindowRecord* record = manager.Find(hwnd);
  if (record == nullptr) return;
  out.push_back(hwnd);
  const std::vector<HWND> children = record->children;
  for (HWND child : children) CollectPreorder(manager, child, out);
}

bool ValidExtent(std::int32_t v) {
  return v >= 0 && v <= kMaxWindowExtent;
}

// Records a new client size and tells the window, unless it is unchanged.
void ResizeClient(WindowManager& manager, HWND hwnd, std::int32_t w, std::int32_t h) {
  WindowRecord* record = manager.Find(hwnd);
  if (record == nullptr || (record->clientWidth == w && record->clientHeight == h)) return;
  // Stored before the message goes out, so a WM_SIZE handler that asks for the client rectangle
  // gets the new size.
  record->clientWidth = w;
  record->clientHeight = h;
  manager.InvalidateTree(hwnd);
  // A minimised window has its new size recorded but gets no WM_SIZE here.
  if (!record->minimized) {
    manager.Call(hwnd, WM_SIZE, SIZE_RESTORED,
                 MakeLParam(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)));
  }
}

}  // namespace

// SDL keeps the error per thread and does not clear it on success, so the text means something
// only right after a failure.
std::string LastWindowError() {
  const char* error = SDL_GetError();
  return error ? error : "";
}

// Builds the record, inserts it to get a handle, then sends WM_CREATE and WM_SIZE before showing
// the window. Null means that nothing was created or that the window did not survive its own
// messages.
HWND CreateWindow(const WindowCreateInfo& info) {
  WindowManager* manager = Manager();
  if (manager == nullptr || info.proc == nullptr) return nullptr;
  const bool child = (info.style & WS_CHILD) != 0;
  if (child) {
    WindowRecord* parent = manager->Find(info.parent);
    // A window already being destroyed takes no new children.
    if (parent == nullptr || parent->destroying) return nullptr;
  }
  // The default width decides for both sides: with a height of 200 it still gives 640 x 480 for a
  // top-level window and 0 x 0 for a child.
  std::int32_t w = info.width == CW_USEDEFAULT ? (child ? 0 : kDefaultTopLevelWidth) : info.width;
  std::int32_t h = info.width == CW_USEDEFAULT ? (child ? 0 : kDefaultTopLevelHeight) : info.height;
  if (!ValidExtent(w) || !ValidExtent(h)) return nullptr;

  auto record = std::make_unique<WindowRecord>();
  // These bits are states, not stored wishes. ShowWindow adds the visible bit below, and must find
  // it clear to see a change and invalidate the window; GetWindowLong works out the other two.
  record->style = info.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  record->exStyle = info.exStyle;
  record->title = info.title;
  record->proc = info.proc;
  record->context = info.context;
  record->clientWidth = w;
  record->clientHeight = h;
  if (child) {
    record->parent = info.parent;
    record->x = info.x == CW_USEDEFAULT ? 0 : info.x;
    record->y = info.x == CW_USEDEFAULT ? 0 : info.y;
  } else {
    // Made before the record is inserted, so a failure leaves no handle behind.
    record->sdl = MakeSdlWindow(info, w, h);
    if (!record->sdl) return nullptr;
    record->sdlId = SDL_GetWindowID(record->sdl.get());
    if (info.iconPixels != nullptr) ApplyIcon(record->sdl.get(), info.iconPixels, info.iconSize);
  }
  const HWND hwnd = manager->Insert(std::move(record));

  // lParam points at the caller's info, which the procedure must not keep beyond this call.
  const LRESULT created = manager->Call(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&info));
  // The procedure may have destroyed the window while handling WM_CREATE.
  if (manager->Find(hwnd) == nullptr) return nullptr;
  // An answer of -1 refuses the creation. The window is then destroyed the regular way, so its
  // procedure still gets WM_DESTROY and WM_NCDESTROY.
  if (created == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  manager->Call(hwnd, WM_SIZE, SIZE_RESTORED,
                MakeLParam(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)));
  if (manager->Find(hwnd) == nullptr) return nullptr;
  if ((info.style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOW);
  // Checked once more, since showing can also end with the window gone.
  return manager->Find(hwnd) == nullptr ? nullptr : hwnd;
}

// Works in two passes over the window and its descendants: WM_DESTROY from the parent down, then
// WM_NCDESTROY and removal from the children up.
bool DestroyWindow(HWND hwnd) {
  WindowManager* manager = Manager();
  if (manager == nullptr) return false;
  WindowRecord* record = manager->Find(hwnd);
  // The destroying mark makes a nested call from one of the handlers answer false instead of
  // starting over.
  if (record == nullptr || record->destroying) return false;

  std::vector<HWND> family;
  CollectPreorder(*manager, hwnd, family);
  // The whole family is marked before any message goes out, so no handler can give the focus or a
  // new child to a window that is about to go.
  for (HWND member : family) manager->Find(member)->destroying = true;
  if (record->sdl) SDL_HideWindow(record->sdl.get());
  // The focus and the active window are cleared silently; no WM_KILLFOCUS is sent for them here.
  if (manager->IsInside(manager->focus, hwnd)) manager->focus = nullptr;
  if (manager->active == hwnd) manager->active = nullptr;

  for (HWND member : family) manager->Call(member, WM_DESTROY, 0, 0);
  // Backwards through the list, A, B, D, C becomes C, D, B, A: a child is gone before its parent.
  for (auto it = family.rbegin(); it != family.rend(); ++it) {
    WindowRecord* member = manager->Find(*it);
    // A handler may already have caused this one to be removed.
    if (member == nullptr) continue;
    // Children born during WM_DESTROY go with their parent.
    const std::vector<HWND> late = member->children;
    for (HWND child : late) DestroyWindow(child);
    manager->Call(*it, WM_NCDESTROY, 0, 0);
    // Drops the record's share of the SDL window; the window itself lives on while someone else
    // holds a share.
    manager->Erase(*it);
  }
  return true;
}

bool IsWindow(HWND hwnd) {
  return Lookup(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
  WindowRecord* record = Lookup(hwnd);
  return record == nullptr ? nullptr : record->parent;
}

HWND GetTopLevelWindow(HWND hwnd) {
  WindowManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->Root(hwnd);
}

// The pointer is borrowed. Code that may outlive the window's record should take a share through
// ShareSdlWindow.
SDL_Window* GetSdlWindow(HWND hwnd) {
  return ShareSdlWindow(hwnd).get();
}

// A child answers with the SDL window of its top-level window, having none of its own.
std::shared_ptr<SDL_Window> ShareSdlWindow(HWND hwnd) {
  WindowRecord* root = Lookup(GetTopLevelWindow(hwnd));
  return root == nullptr ? nullptr : root->sdl;
}

std::uint32_t GetSdlWindowId(HWND hwnd) {
  WindowRecord* root = Lookup(GetTopLevelWindow(hwnd));
  return root == nullptr ? 0 : root->sdlId;
}

bool GetDesktopSize(HWND hwnd, Point* size) {
  SDL_Window* window = GetSdlWindow(hwnd);
  const int index = window ? SDL_GetWindowDisplayIndex(window) : -1;
  SDL_DisplayMode mode{};
  // Also covers a missing window, through the index of -1. *size is written only after all checks
  // pass.
  if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
    return false;
  }
  *size = {mode.w, mode.h};
  return true;
}

bool GetSdlWindowSize(HWND hwnd, Point* size) {
  SDL_Window* window = GetSdlWindow(hwnd);
  if (!window) return false;
  // In SDL's window units, which can differ from the drawable's pixels on high-density screens.
  SDL_GetWindowSize(window, &size->x, &size->y);
  return true;
}

// Answers from the record, not from SDL, so it works for children too; the origin is always 0, 0.
bool GetClientRect(HWND hwnd, Rect* rect) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr || rect == nullptr) return false;
  *rect = Rect{0, 0, record->clientWidth, record->clientHeight};
  return true;
}

// Adds up positions from the window to its top-level window, then adds that one's screen position.
// Point (1, 1) in a child at (10, 20), whose parent child is at (5, 5) in a window at (100, 50),
// becomes (116, 76). The point is left unchanged on failure.
bool ClientToScreen(HWND hwnd, Point* point) {
  if (point == nullptr) return false;
  Point offset;
  for (WindowRecord* record = Lookup(hwnd); record != nullptr; record = Lookup(record->parent)) {
    if (record->sdl) {
      int x = 0;
      int y = 0;
      SDL_GetWindowPosition(record->sdl.get(), &x, &y);
      point->x += offset.x + x;
      point->y += offset.y + y;
      return true;
    }
    offset.x += record->x;
    offset.y += record->y;
  }
  return false;
}

// The client area moved to its screen position, with right and bottom just past the last pixel;
// window decorations are not included.
bool GetWindowRect(HWND hwnd, Rect* rect) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr || rect == nullptr) return false;
  Point origin;
  if (!ClientToScreen(hwnd, &origin)) return false;
  *rect = Rect{origin.x, origin.y, origin.x + record->clientWidth, origin.y + record->clientHeight};
  return true;
}

bool AdjustWindowRectEx(Rect* rect, std::uint32_t, bool, std::uint32_t) {
  // Decorations belong to the desktop's window manager, outside our
  // rectangle; the outer rectangle is the client rectangle.
  return rect != nullptr;
}

bool GetFrameBorders(HWND hwnd, Rect* borders) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr || !record->sdl || borders == nullptr) return false;
  int top = 0, left = 0, bottom = 0, right = 0;
  // When SDL cannot tell the borders they count as 0 and the call still succeeds; only children
  // and bad arguments fail.
  if (SDL_GetWindowBordersSize(record->sdl.get(), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  *borders = Rect{left, top, right, bottom};
  return true;
}

std::vector<Rect> GetMonitorRects() {
  std::vector<Rect> rects;
  if (Manager() == nullptr) return rects;
  // A negative count, SDL's answer to an error, skips the loop and leaves the list empty.
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
      // SDL gives sizes, a Rect holds edges: a display at x 1920 that is 1280 wide has its right
      // edge at 3200.
      rects.push_back(Rect{r.x, r.y, r.x + r.w, r.y + r.h});
    }
  }
  return rects;
}

bool SetWindowPos(HWND hwnd, HWND, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                  std::uint32_t flags) {
  WindowManager* manager = Manager();
  WindowRecord* record = manager == nullptr ? nullptr : manager->Find(hwnd);
  if (record == nullptr) return false;
  const bool size = (flags & SWP_NOSIZE) == 0;
  // Checked before the move, so a refused size leaves the position alone as well.
  if (size && (!ValidExtent(cx) || !ValidExtent(cy))) return false;
  if ((flags & SWP_NOMOVE) == 0) {
    if (record->sdl) {
      SDL_SetWindowPosition(record->sdl.get(), x, y);
    } else {
      // A child's position lives in its record alone; no message tells it of the move.
      record->x = x;
      record->y = y;
    }
  }
  if (size) {
    if (record->sdl) {
      // Asking for the size it has already is no request: a window manager
      // may take it for one to leave the maximised state.
      int w = 0, h = 0;
      SDL_GetWindowSize(record->sdl.get(), &w, &h);
      if (w != std::max(cx, 1) || h != std::max(cy, 1)) {
        SDL_SetWindowSize(record->sdl.get(), std::max(cx, 1), std::max(cy, 1));
      }
    }
    ResizeClient(*manager, hwnd, cx, cy);
  }
  // The handle is passed, not the record: a WM_SIZE handler may have destroyed the window by now,
  // which ShowWindow then finds out for itself.
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
  return true;
}

std::uint32_t GetWindowLong(HWND hwnd, int index) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr) return 0;
  if (index == GWL_STYLE) {
    // The minimised and maximised bits are not kept in the stored style, so they are added from
    // the current state on reading.
    return record->style | (record->minimized ? WS_MINIMIZE : 0) |
           (IsZoomed(hwnd) ? WS_MAXIMIZE : 0);
  }
  if (index == GWL_EXSTYLE) return record->exStyle;
  return 0;
}

std::uint32_t SetWindowLong(HWND hwnd, int index, std::uint32_t value) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr) return 0;
  SDL_Window* sdl = record->sdl.get();
  if (index == GWL_STYLE) {
    // Taken before the change, both as the answer and to tell below whether visibility is to
    // change.
    const std::uint32_t previous = GetWindowLong(hwnd, GWL_STYLE);
    // Being a child or not is fixed at creation; minimised and maximised
    // are states.
    const std::uint32_t fixed = WS_CHILD | WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
    // The visible bit keeps its old value here. ShowWindow changes it below, and needs the old
    // value to know whether the window was visible.
    record->style = (value & ~fixed) | (record->style & fixed);
    if (sdl != nullptr) {
      SDL_SetWindowBordered(sdl, (value & WS_CAPTION) != 0 ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowResizable(sdl, (value & WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
    }
    if (((previous ^ value) & WS_VISIBLE) != 0) {
      ShowWindow(hwnd, (value & WS_VISIBLE) != 0 ? SW_SHOW : SW_HIDE);
    }
    return previous;
  }
  if (index == GWL_EXSTYLE) {
    const std::uint32_t previous = record->exStyle;
    record->exStyle = value;
    if (sdl != nullptr) {
      // The topmost bit is the one extended style acted on; the others are only stored.
      SDL_SetWindowAlwaysOnTop(sdl, (value & WS_EX_TOPMOST) != 0 ? SDL_TRUE : SDL_FALSE);
    }
    return previous;
  }
  return 0;
}

// Answers whether the window was visible before, not whether the call worked; a stale handle also
// gives false.
bool ShowWindow(HWND hwnd, int command) {
  WindowManager* manager = Manager();
  WindowRecord* record = manager == nullptr ? nullptr : manager->Find(hwnd);
  if (record == nullptr) return false;
  const bool wasVisible = (record->style & WS_VISIBLE) != 0;
  SDL_Window* sdl = record->sdl.get();
  switch (command) {
    case SW_HIDE:
      record->style &= ~WS_VISIBLE;
      if (sdl != nullptr) SDL_HideWindow(sdl);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      // A minimised window still counts as visible. The record's minimized flag is not set here.
      record->style |= WS_VISIBLE;
      if (sdl != nullptr) {
        SDL_ShowWindow(sdl);
        SDL_MinimizeWindow(sdl);
      }
      return wasVisible;
    case SW_RESTORE:
      record->style |= WS_VISIBLE;
      if (sdl != nullptr) {
        SDL_ShowWindow(sdl);
        SDL_RestoreWindow(sdl);
      }
      break;
    default:
      record->style |= WS_VISIBLE;
      if (sdl != nullptr) SDL_ShowWindow(sdl);
      break;
  }
  // Only a window that was hidden needs painting anew; showing a visible one again does not
  // invalidate it.
  if (!wasVisible) manager->InvalidateTree(hwnd);
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  WindowManager* manager = Manager();
  return manager != nullptr && manager->IsShown(hwnd);
}

// A child shares the state of its top-level window.
bool IsIconic(HWND hwnd) {
  WindowRecord* root = Lookup(GetTopLevelWindow(hwnd));
  return root != nullptr && root->minimized;
}

bool IsZoomed(HWND hwnd) {
  WindowRecord* root = Lookup(GetTopLevelWindow(hwnd));
  // Asked of SDL each time, unlike the minimised state, which is read from the record.
  return root != nullptr && root->sdl &&
         (SDL_GetWindowFlags(root->sdl.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool SetWindowProc(HWND hwnd, WindowProc proc, void* context) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr || proc == nullptr) return false;
  // Procedure and context change together, as the context belongs to the procedure that receives
  // it. No message announces the change.
  record->proc = proc;
  record->context = context;
  return true;
}

std::string GetWindowText(HWND hwnd) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr) return {};
  // A top-level title is read back from SDL; a child has just the one in its record.
  return record->sdl ? std::string(SDL_GetWindowTitle(record->sdl.get())) : record->title;
}

HWND GetFocus() {
  WindowManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->focus;
}

HWND GetActiveWindow() {
  WindowManager* manager = Manager();
  return manager == nullptr ? nullptr : manager->active;
}

// Answers the window that had the focus before. Null can mean that nobody had it or that the call
// was refused; passing null takes the focus away from everyone.
HWND SetFocus(HWND hwnd) {
  WindowManager* manager = Manager();
  if (manager == nullptr) return nullptr;
  if (hwnd != nullptr) {
    WindowRecord* record = manager->Find(hwnd);
    if (record == nullptr || record->destroying) return nullptr;
  }
  const HWND previous = manager->focus;
  if (previous == hwnd) return previous;
  if (previous != nullptr) {
    // Sent while the old window is still recorded as having the focus.
    manager->Call(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  }
  // The handler of WM_KILLFOCUS may have destroyed the window that was to get the focus; then
  // nobody has it.
  if (hwnd != nullptr && manager->Find(hwnd) == nullptr) {
    manager->focus = nullptr;
    return previous;
  }
  // Set before WM_SETFOCUS, so a handler that calls GetFocus already gets the new window.
  manager->focus = hwnd;
  if (hwnd != nullptr) manager->Call(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

bool InvalidateWindow(HWND hwnd) {
  WindowManager* manager = Manager();
  if (manager == nullptr || manager->Find(hwnd) == nullptr) return false;
  manager->InvalidateTree(hwnd);
  return true;
}

bool ValidateWindow(HWND hwnd) {
  WindowRecord* record = Lookup(hwnd);
  if (record == nullptr) return false;
  // Clears this window alone, whereas InvalidateWindow marks a whole tree; children stay invalid
  // until validated themselves.
  record->invalid = false;
  return true;
}

}  // namespace platform
