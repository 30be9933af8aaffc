// A live framework module, the thread's game loop, the settable clock and a
// main frame that finds the built skin and sounds, presenting through a
// display seam.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game_loop.h"
#include "app/main_frame.h"
#include "framework/app_module.h"
#include "platform/clock/settable_clock.h"
#include "platform/display/display_seam.h"
#include "platform/paths/wide_text.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

namespace shelltest {

// Where the build put the game's data; the frame takes it for its folder.
inline std::optional<std::wstring> BuiltExecutable() {
  return platform::ToWide(MORVELAN_RUNTIME_DIR "/morvelan");
}

class TestLoop : public CGameLoop {
 public:
  std::size_t FilterCount() const { return messageFilters.size(); }
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AppModule().Init(), S_OK) << SDL_GetError();
    ASSERT_TRUE(AppModule().AddMessageLoop(&loop));
    frame = std::make_unique<CMainFrame>();
    frame->view.executablePath = &BuiltExecutable;
    frame->view.SetDisplaySeam(seam);
  }
  void TearDown() override {
    frame.reset();
    AppModule().RemoveMessageLoop();
    AppModule().Term();
  }

  void Drain() {
    platform::MSG msg;
    while (platform::PeekMessage(&msg)) {
      if (msg.message == platform::WM_QUIT) {
        quitCode = static_cast<int>(msg.wParam);
        continue;
      }
      if (!loop.PreTranslateMessage(&msg)) {
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
      }
    }
  }

  // The desktop's activation, as SDL reports it.
  void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform::GetSdlWindowId(frame->hwnd);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Drain();
  }

  void Key(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = platform::GetSdlWindowId(frame->hwnd);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void Tap(SDL_Scancode scancode) {
    Key(scancode, true);
    Key(scancode, false);
  }

  platform::SettableClock clock{100000};
  platform::ScopedClockOverride clockOverride{clock};
  std::shared_ptr<platform::DisplaySeam> seam = std::make_shared<platform::DisplaySeam>();
  TestLoop loop;
  std::unique_ptr<CMainFrame> frame;
  std::optional<int> quitCode;
};

}  // namespace shelltest
