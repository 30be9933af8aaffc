// A live window system with a focused frame window, the settable clock, and
// a keyboard set up as the game sets it up.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/clock/settable_clock.h"
#include "platform/input/input_system.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace inputtest {

using namespace platform;

// Messages get only the default handling, because the tests look at what the device reports and
// not at what the window does.
inline LRESULT FrameProc(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// DIPH_DEVICE with an object of 0 makes the property apply to the whole device. The two sizes are
// those of the full struct and of the header alone.
inline PropertyDword BufferSize(std::uint32_t events) {
  PropertyDword value;
  value.header = PropertyHeader{sizeof(PropertyDword), sizeof(PropertyHeader), 0, DIPH_DEVICE};
  value.data = events;
  return value;
}

struct Read {
  // Starts as a failure, so a Read that was never filled cannot pass for a good one.
  HRESULT hr = E_FAIL;
  std::vector<DeviceObjectData> events;
};

class KeyboardTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test body. The keyboard is
  // configured but left unacquired, so a test can still try it without focus or change its
  // settings first.
  void SetUp() override {
    ASSERT_TRUE(system.Ok()) << SDL_GetError();
    WindowCreateInfo info;
    info.title = "Frame";
    info.style = WS_CAPTION | WS_VISIBLE;
    info.width = 800;
    info.height = 600;
    info.proc = &FrameProc;
    frame = CreateWindow(info);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(InputSystem::Create(DIRECTINPUT_VERSION, &input), DI_OK);
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard), DI_OK);
    ASSERT_EQ(keyboard->SetDataFormat(c_dfDIKeyboard), DI_OK);
    // Foreground access is tied to the frame having the focus, which is why FocusAndAcquire gives
    // the focus before it calls Acquire.
    ASSERT_EQ(keyboard->SetCooperativeLevel(frame, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    // Sixteen events, the same number ReadEvents makes room for by default.
    ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(16)), DI_OK);
  }

  // Runs before the members are destroyed, so leftover messages are dispatched while the frame's
  // window system still exists.
  void TearDown() override { Drain(); }

  // Focus as the desktop gives it: an SDL window event, pumped.
  void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = GetSdlWindowId(frame);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Drain();
  }

  void FocusAndAcquire() {
    Focus(true);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
  }

  // Pushes a key event for the frame (windowId 0: the frame's).
  void Key(SDL_Scancode scancode, bool down, Uint8 repeat = 0, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId != 0 ? windowId : GetSdlWindowId(frame);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    // Only queues the event: unlike Focus, this does not drain, so a test that wants the messages
    // dispatched calls Drain itself.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  Read ReadEvents(std::uint32_t room = 16) {
    Read read;
    read.events.resize(room);
    // Carries the room in and the number of events out, and the vector is then cut to it. If a
    // call fails without touching count, blank entries remain, so look at hr before the events.
    std::uint32_t count = room;
    read.hr = keyboard->GetDeviceData(sizeof(DeviceObjectData), read.events.data(), &count, 0);
    read.events.resize(count);
    return read;
  }

  void Drain() {
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);
  }

  // Declaration order matters: the clock is overridden before the window system is built.
  // Destruction runs backwards, so the keyboard goes before the input system, and both before the
  // window system and the clock.
  SettableClock clock{1000};
  ScopedClockOverride clockOverride{clock};
  WindowSystem system;
  HWND frame = nullptr;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<KeyboardDevice> keyboard;
};

}  // namespace inputtest
