/*
 * Turns SDL events into window messages and hands them to the window thread. Pump drains SDL
 * through Translate: window events call the window's procedure on the spot, while keys, mouse
 * motion and posted messages are appended to the manager's queue. PeekMessage pumps first, then
 * searches that queue, then looks for invalid windows to paint. Posting goes through SDL's own
 * event queue instead of the manager's, so only the window thread touches the latter. Because
 * procedures run in the middle of a pump and may destroy windows, handles have to be looked up
 * again after a call.
 */
#include "platform/window/message_queue.h"

#include <SDL.h>

#include <vector>

#include "platform/window/key_codes.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"

namespace platform {
namespace {

// One pump takes at most this many SDL events, so that handlers that post
// as they are told about events cannot keep a pump going for ever.
constexpr int kMaxEventsPerPump = 1024;

// Null when no manager exists or the caller is on another thread; the public functions then answer
// false or 0 without touching window state.
WindowManager* Manager() {
  WindowManager* manager = WindowManager::Current();
  return manager != nullptr && manager->OnOwnerThread() ? manager : nullptr;
}

// Packs the recorded client size, one 16-bit half for each dimension.
LPARAM SizeParam(const WindowRecord& record) {
  return MakeLParam(static_cast<std::uint16_t>(record.clientWidth),
                    static_cast<std::uint16_t>(record.clientHeight));
}

// Sends WM_ACTIVATE first, then gives the window the focus. The procedure may destroy the window
// or focus one of its children, so both are checked again afterwards; a focus already inside the
// window stays where it is.
void Activate(WindowManager& manager, HWND top) {
  WindowRecord* record = manager.Find(top);
  if (record == nullptr) return;
  manager.active = top;
  const bool minimized = record->minimized;
  manager.Call(top, WM_ACTIVATE, MakeWParam(WA_ACTIVE, minimized ? 1 : 0), 0);
  if (!minimized && manager.Find(top) != nullptr && !manager.IsInside(manager.focus, top)) {
    SetFocus(top);
  }
}

// The active window is cleared only if it is still this one, since another window's gain may have
// been handled before this loss. The focus goes after WM_ACTIVATE, so the procedure still sees it
// in place.
void Deactivate(WindowManager& manager, HWND top) {
  WindowRecord* record = manager.Find(top);
  if (record == nullptr) return;
  if (manager.active == top) manager.active = nullptr;
  manager.Call(top, WM_ACTIVATE, MakeWParam(WA_INACTIVE, record->minimized ? 1 : 0), 0);
  if (manager.IsInside(manager.focus, top)) SetFocus(nullptr);
}

void OnWindowEvent(WindowManager& manager, const SDL_WindowEvent& event) {
  WindowRecord* record = manager.FindBySdlId(event.windowID);
  if (record == nullptr) return;
  const HWND top = WindowManager::HandleOf(record->id);
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Activate(manager, top);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Deactivate(manager, top);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // A repeated minimise event sends no second WM_SIZE.
      if (record->minimized) break;
      record->minimized = true;
      manager.Call(top, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Cleared before the call so that the procedure already sees the window as restored. The
      // size sent is the recorded one, which covers a resize that came while the window was
      // minimised.
      record->minimized = false;
      manager.InvalidateTree(top);
      manager.Call(top, WM_SIZE, SIZE_RESTORED, SizeParam(*record));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (event.data1 < 0 || event.data2 < 0 || event.data1 > kMaxWindowExtent ||
          event.data2 > kMaxWindowExtent) {
        break;
      }
      // SetWindowPos records a new size before SDL reports it, so the event that echoes it stops
      // here and WM_SIZE is not sent twice.
      if (event.data1 == record->clientWidth && event.data2 == record->clientHeight) break;
      record->clientWidth = event.data1;
      record->clientHeight = event.data2;
      manager.InvalidateTree(top);
      // While minimised, the size is only recorded; the restore event reports it.
      if (!record->minimized) manager.Call(top, WM_SIZE, SIZE_RESTORED, SizeParam(*record));
      break;
    case SDL_WINDOWEVENT_MOVED:
      // The casts keep the low 16 bits, so a position left of or above the origin wraps: -5
      // travels as 65531, and the receiver must read each half as signed.
      manager.Call(top, WM_MOVE, 0,
                   MakeLParam(static_cast<std::uint16_t>(event.data1),
                              static_cast<std::uint16_t>(event.data2)));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      manager.InvalidateTree(top);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      manager.Call(top, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// Picks the target in steps: the focus window if it lies inside the event's top-level window, else
// that top-level; when SDL's window id is unknown, the focus, then the active window. With none of
// these the key is dropped.
void OnKeyEvent(WindowManager& manager, const SDL_KeyboardEvent& event) {
  HWND target = manager.focus;
  if (WindowRecord* top = manager.FindBySdlId(event.windowID)) {
    const HWND topHandle = WindowManager::HandleOf(top->id);
    if (!manager.IsInside(target, topHandle)) target = topHandle;
  }
  if (target == nullptr) target = manager.active;
  if (target == nullptr) return;
  const WPARAM key = VirtualKeyFromSdl(event.keysym.sym);
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  const bool up = event.type == SDL_KEYUP;
  const bool system = alt || key == VK_F10;
  // The low bits hold a repeat count of 1, and the scancode starts at bit 16. Pressing Alt+F4 (SDL
  // scancode 0x3D) gives 0x203D0001: the count, the scancode and the Alt bit.
  LPARAM lParam = 1 | (static_cast<LPARAM>(event.keysym.scancode & 0xFF) << 16);
  if (alt) lParam |= kKeyAltDownBit;
  // A release also carries the repeat bit, because the key was down before it.
  if (event.repeat != 0 || up) lParam |= kKeyRepeatBit;
  if (up) lParam |= kKeyReleaseBit;
  const UINT message =
      up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
  // The modifiers travel with the message so that GetKeyState can answer for the moment of the key
  // press, not for the moment of the call.
  manager.queue.push_back(
      QueuedMessage{MSG{target, message, key, lParam, event.timestamp}, event.keysym.mod});
}

void Translate(WindowManager& manager, const SDL_Event& event) {
  const std::uint32_t posted = PostedEventType();
  // Type 0 means that SDL gave no event number for posting, so it must not match an event. In
  // posted events windowID holds our own handle id, not SDL's window id, and the modifiers are 0.
  if (posted != 0 && event.type == posted) {
    const SDL_UserEvent& user = event.user;
    manager.queue.push_back(
        QueuedMessage{MSG{WindowManager::HandleOf(user.windowID), static_cast<UINT>(user.code),
                          reinterpret_cast<WPARAM>(user.data1),
                          reinterpret_cast<LPARAM>(user.data2), user.timestamp},
                      0});
    return;
  }
  switch (event.type) {
    case SDL_WINDOWEVENT:
      OnWindowEvent(manager, event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKeyEvent(manager, event.key);
      break;
    case SDL_MOUSEMOTION:
      if (WindowRecord* top = manager.FindBySdlId(event.motion.windowID)) {
        manager.queue.push_back(
            QueuedMessage{MSG{WindowManager::HandleOf(top->id), WM_MOUSEMOVE, 0,
                              MakeLParam(static_cast<std::uint16_t>(event.motion.x),
                                         static_cast<std::uint16_t>(event.motion.y)),
                              event.motion.timestamp},
                          0});
      }
      break;
    case SDL_QUIT:
      // Posts instead of calling: a procedure that destroys its window at once would change the
      // map while this loop walks it.
      for (auto& [id, record] : manager.windows) {
        if (record->parent == nullptr) PostMessage(WindowManager::HandleOf(id), WM_CLOSE);
      }
      break;
    default:
      break;
  }
}

void Pump(WindowManager& manager) {
  SDL_Event event;
  for (int i = 0; i < kMaxEventsPerPump && SDL_PollEvent(&event) != 0; ++i) {
    Translate(manager, event);
  }
}

// Messages without a window pass any window filter, but the number range still applies to them.
// The range is inclusive, and it is switched off only when both ends are 0.
bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd != nullptr && msg.hwnd != nullptr && msg.hwnd != hwnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

bool IsKeyMessage(UINT message) {
  return message >= WM_KEYDOWN && message <= WM_SYSKEYUP;
}

}  // namespace

// A message that is only peeked at stays queued, and neither the modifiers nor the invalid mark
// change until it is removed.
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  WindowManager* manager = Manager();
  if (manager == nullptr || msg == nullptr) return false;
  Pump(*manager);
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  for (auto it = manager->queue.begin(); it != manager->queue.end(); ++it) {
    if (!Matches(it->msg, hwnd, filterMin, filterMax)) continue;
    *msg = it->msg;
    if (remove) {
      if (IsKeyMessage(msg->message)) manager->messageModifiers = it->modifiers;
      manager->queue.erase(it);
    }
    return true;
  }
  // Paint comes last, parents before their children.
  for (auto& [id, record] : manager->windows) {
    const HWND candidate = WindowManager::HandleOf(id);
    if (!record->invalid || record->destroying || !manager->IsShown(candidate)) continue;
    const MSG paint{candidate, WM_PAINT, 0, 0, SDL_GetTicks()};
    if (!Matches(paint, hwnd, filterMin, filterMax)) continue;
    *msg = paint;
    // Taking the message validates the window, so a procedure that ignores WM_PAINT is not asked
    // again until something invalidates it. Invalidating during the paint asks for another.
    if (remove) record->invalid = false;
    return true;
  }
  return false;
}

bool GetMessage(MSG* msg) {
  // Also false without a manager or off the window thread, which ends a message loop instead of
  // spinning it.
  if (msg == nullptr || Manager() == nullptr) return false;
  while (!PeekMessage(msg)) WaitMessage();
  return msg->message != WM_QUIT;
}

void WaitMessage() {
  WindowManager* manager = Manager();
  if (manager == nullptr || !manager->queue.empty()) return;
  // Passing null leaves the event in SDL's queue, where the next pump picks it up.
  SDL_WaitEvent(nullptr);
}

bool TranslateMessage(const MSG* msg) {
  return msg != nullptr && IsKeyMessage(msg->message);
}

LRESULT DispatchMessage(const MSG* msg) {
  WindowManager* manager = Manager();
  if (manager == nullptr || msg == nullptr || msg->hwnd == nullptr) return 0;
  return manager->Call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowManager* manager = Manager();
  return manager == nullptr ? 0 : manager->Call(hwnd, message, wParam, lParam);
}

// Only the parameter values are carried, so anything they point to must live until the message is
// dispatched. SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative
// number on failure.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::uint32_t type = PostedEventType();
  if (type == 0) return false;
  SDL_Event event{};
  event.type = type;
  event.user.windowID = WindowManager::IdOf(hwnd);
  event.user.code = static_cast<Sint32>(message);
  event.user.data1 = reinterpret_cast<void*>(wParam);
  event.user.data2 = reinterpret_cast<void*>(lParam);
  return SDL_PushEvent(&event) == 1;
}

void PostQuitMessage(int exitCode) {
  // Going through intptr_t keeps a negative exit code's sign, so casting wParam back to int gives
  // it again.
  PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(exitCode)), 0);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSKEYDOWN:
      // F10 arrives as WM_SYSKEYDOWN too, hence the test of the Alt bit as well as the key.
      // WM_CLOSE is sent to the top-level's procedure, which may decline to close.
      if (wParam == VK_F4 && (lParam & kKeyAltDownBit) != 0) {
        SendMessage(GetTopLevelWindow(hwnd), WM_CLOSE);
      }
      return 0;
    default:
      return 0;
  }
}

// Either the left or the right key of a pair counts as held; other virtual keys answer 0.
std::uint16_t GetKeyState(WPARAM virtualKey) {
  WindowManager* manager = Manager();
  if (manager == nullptr) return 0;
  const std::uint16_t mods = manager->messageModifiers;
  bool down = false;
  if (virtualKey == VK_SHIFT) down = (mods & KMOD_SHIFT) != 0;
  if (virtualKey == VK_CONTROL) down = (mods & KMOD_CTRL) != 0;
  if (virtualKey == VK_MENU) down = (mods & KMOD_ALT) != 0;
  return down ? 0x8000 : 0;
}

}  // namespace platform
