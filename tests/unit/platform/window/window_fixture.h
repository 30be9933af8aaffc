// A live window system and windows whose procedures record what they get.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace windowtest {

using namespace platform;

// One message as a window procedure received it, with its arguments unchanged.
struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every window of a test shares one log; a window's answer to WM_CREATE can
// be set per window kind through `createResult`.
struct Recorder {
  // Oldest first. Tests clear it after setup to count only what follows.
  std::vector<Received> log;
  LRESULT createResult = 0;

  // The messages of one window in the order they came, with those of other windows left out.
  std::vector<UINT> Messages(HWND hwnd) const {
    std::vector<UINT> out;
    for (const Received& r : log) {
      if (r.hwnd == hwnd) out.push_back(r.message);
    }
    return out;
  }
  int Count(HWND hwnd, UINT message) const {
    int n = 0;
    for (const Received& r : log) n += (r.hwnd == hwnd && r.message == message) ? 1 : 0;
    return n;
  }
  // Searches from the newest entry back and answers null if there is none. The pointer leads into
  // the log, so it is valid only until the next message is recorded or the log is cleared.
  const Received* Last(HWND hwnd, UINT message) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
      if (it->hwnd == hwnd && it->message == message) return &*it;
    }
    return nullptr;
  }

  // Static so that it can serve as a window procedure; the recorder comes in through `context`,
  // which must be the address given at creation.
  static LRESULT Proc(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<Recorder*>(context);
    // Recorded before the default handling, so messages that DefWindowProc sends in turn stand
    // later in the log: WM_CLOSE comes before the WM_DESTROY it leads to.
    self->log.push_back({hwnd, message, wParam, lParam});
    if (message == WM_CREATE) return self->createResult;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // Runs before each test body; a system that did not start fails the test here with SDL's own
  // message.
  void SetUp() override { ASSERT_TRUE(system.Ok()) << SDL_GetError(); }

  HWND MakeFrame(std::uint32_t style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE) {
    WindowCreateInfo info;
    info.title = "Frame";
    info.style = style;
    info.x = 0;
    info.y = 0;
    info.width = 800;
    info.height = 600;
    info.proc = &Recorder::Proc;
    info.context = &recorder;
    return CreateWindow(info);
  }

  // The default size equals that of MakeFrame, so a child made without numbers covers the whole
  // frame.
  HWND MakeChild(HWND parent, std::int32_t x = 0, std::int32_t y = 0, std::int32_t w = 800,
                 std::int32_t h = 600) {
    WindowCreateInfo info;
    info.style = WS_CHILD | WS_VISIBLE;
    info.parent = parent;
    info.x = x;
    info.y = y;
    info.width = w;
    info.height = h;
    info.proc = &Recorder::Proc;
    info.context = &recorder;
    return CreateWindow(info);
  }

  static void PushWindowEvent(HWND top, Uint8 event, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL events name their window by number, so the top-level window's SDL id stands in for the
    // handle.
    e.window.windowID = GetSdlWindowId(top);
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    // SDL_PushEvent answers 1 only when the event was queued; 0 means it was filtered out and a
    // negative number is an error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  static void PushKey(HWND top, SDL_Keycode key, Uint16 mod, bool down = true, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = GetSdlWindowId(top);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    // Derived from the key through SDL's current layout, so that both fields describe the same
    // key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // Takes and dispatches everything waiting; answers what was taken.
  std::vector<MSG> Drain() {
    std::vector<MSG> taken;
    MSG msg;
    // Each message is dispatched before the next is taken, so whatever a procedure posts meanwhile
    // is drained and listed too.
    while (PeekMessage(&msg)) {
      taken.push_back(msg);
      DispatchMessage(&msg);
    }
    return taken;
  }

  // Built anew for each test, so no window, queued message or log entry carries over to the next.
  WindowSystem system;
  Recorder recorder;
};

}  // namespace windowtest
