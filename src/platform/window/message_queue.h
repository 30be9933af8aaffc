// The message queue of the window thread, fed from SDL's events.
//
// How events become messages (while PeekMessage, GetMessage or WaitMessage
// pumps SDL):
// - window events are sent at once to the top-level window, as the desktop
//   would: focus gained/lost -> WM_ACTIVATE (WA_ACTIVE / WA_INACTIVE, high
//   word 1 while minimised; activation then gives the window the focus
//   unless the focus already is inside it, and deactivation clears it);
//   minimised -> WM_SIZE SIZE_MINIMIZED; restored, maximised or resized
//   -> WM_SIZE SIZE_RESTORED with the client size; moved -> WM_MOVE with
//   the client area's screen position; close box -> WM_CLOSE;
//   exposed -> the window and its children become invalid (WM_PAINT).
//   SDL_QUIT (a signal, the session ending) -> WM_CLOSE to every top-level.
// - key presses and releases are queued to the focus window (or the
//   event's top-level window when nothing has the focus) as WM_KEYDOWN /
//   WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held or for F10,
//   wParam the virtual-key code (0 for keys without one). Auto-repeats are
//   queued too, with the repeat bit.
// - mouse motion is queued as WM_MOUSEMOVE to the top-level window.
// - everything else is dropped here.
// Taking an SDL event out of the queue does not hide it from the rest of
// the program: the keyboard reader sees every key event through an SDL
// event watch (SDL_AddEventWatch), which SDL calls as the event enters its
// queue, before we pump it; SDL_GetKeyboardState stays current too.
#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

namespace platform {

// Takes the next message (posted, input, then WM_PAINT for an invalid
// window) into *msg, pumping SDL first. hwnd filters by window (null: any;
// WM_QUIT and other thread messages always pass); min/max filter by number
// (both 0: all). False when nothing matched.
bool PeekMessage(MSG* msg, HWND hwnd = nullptr, UINT filterMin = 0, UINT filterMax = 0,
                 UINT removeFlags = 0x0001 /* PM_REMOVE */);

// Blocks until a message comes; false on WM_QUIT (whose wParam is the exit
// code), true otherwise.
bool GetMessage(MSG* msg);

// Blocks until at least one new SDL event or posted message arrives, or a
// message is already waiting in our queue.
void WaitMessage();

// Characters are not generated (the game reads no text); answers whether
// msg was a key message.
bool TranslateMessage(const MSG* msg);

// Calls the procedure of msg->hwnd; 0 for thread messages and stale handles.
LRESULT DispatchMessage(const MSG* msg);

// Calls the window's procedure now and answers its result; 0 for a stale
// handle. Window thread only.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues a message for the window thread. Safe from any thread while the
// WindowSystem lives. False when SDL's queue refuses it. A message for a
// window destroyed by the time it is dispatched is dropped.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues WM_QUIT with the exit code. Safe from any thread.
void PostQuitMessage(int exitCode);

// What a window does with a message it leaves alone: WM_CLOSE destroys the
// window; Alt+F4 (WM_SYSKEYDOWN) sends WM_CLOSE to the top-level window;
// the rest answer 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// State of VK_SHIFT, VK_CONTROL or VK_MENU as of the last key message
// taken from the queue: bit 15 set while held.
std::uint16_t GetKeyState(WPARAM virtualKey);

}  // namespace platform
