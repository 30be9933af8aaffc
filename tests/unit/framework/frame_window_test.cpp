/*
 * Drives a frame window and its child view through a live window system and message loop. Frame
 * sees each message first, makes the view on WM_CREATE and records commands; the rest goes to
 * CFrameWindowImpl, whose sizing, focus, erase, accelerator and quit handling the tests observe.
 * Input arrives either directly through SendMessage or as SDL events, which need Drain to fetch
 * and dispatch them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/frame_window_impl.h"
#include "framework/message_loop.h"
#include "platform/window/window_system.h"

namespace {

using namespace platform;

class View : public CWindowImpl<View> {
 public:
  bool ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result,
                            std::uint32_t) override {
    if (message == WM_SIZE) sizes.push_back(lParam);
    // Asked while WM_DESTROY is being handled, since the parent can no longer be looked up once
    // the view has lost its handle.
    if (message == WM_DESTROY) destroyedWhileParentAlive = platform::IsWindow(GetParent());
    result = 0;
    // False leaves the message unhandled, so recording it does not replace the default handling.
    return false;
  }
  std::vector<LPARAM> sizes;
  bool destroyedWhileParentAlive = false;
};

// A frame like the game's: its own map first (WM_CREATE makes the view,
// WM_COMMAND is recorded), the framework's handling after it.
class Frame : public CFrameWindowImpl<Frame>, public CMessageFilter {
 public:
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result, std::uint32_t mapId) override {
    // Recorded ahead of the branches below, so messages that Frame keeps for itself are listed
    // too.
    seen.push_back(message);
    if (message == WM_CREATE && withView) {
      // No rectangle is given: storing the handle in clientWindow is what lets the framework fit
      // the view to the frame.
      clientWindow = view.Create(window, nullptr, {},
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
      result = 0;
      return true;
    }
    if (message == WM_COMMAND) {
      commands.push_back(wParam);
      result = 0;
      return true;
    }
    return CFrameWindowImpl<Frame>::ProcessWindowMessage(window, message, wParam, lParam, result,
                                                         mapId);
  }
  // Once the frame is added to the loop as a filter, queued messages reach the framework's
  // translation here, which turns accelerator keys into commands.
  bool PreTranslateMessage(MSG* msg) override {
    return CFrameWindowImpl<Frame>::PreTranslateMessage(msg);
  }

  HWND Make(std::uint32_t style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) {
    const Rect rect{0, 0, 800, 600};
    return CreateFrame(nullptr, &rect, {}, style, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
  }

  // Read during WM_CREATE, so it has to be set before Make.
  bool withView = true;
  View view;
  std::vector<UINT> seen;
  std::vector<WPARAM> commands;
};

class FrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(system.Ok()); }

  // Runs until the queue is empty, without blocking. Each message is copied before the filters see
  // it, so the result also lists those a filter consumed, which are neither translated nor
  // dispatched.
  std::vector<MSG> Drain() {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessage(&msg)) {
      taken.push_back(msg);
      if (!loop.PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    return taken;
  }
  void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = GetSdlWindowId(frame.hwnd);
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  // Declared first and so destroyed last: the frame and the loop go while the window system still
  // exists.
  WindowSystem system;
  CMessageLoop loop;
  Frame frame;
};

TEST_F(FrameWindowTest, CreationTakesTitleIconAcceleratorsAndClient) {
  ASSERT_NE(frame.Make(), nullptr);
  EXPECT_EQ(frame.GetWindowText(), "Morvelan");
  EXPECT_NE(frame.accelerators, nullptr);
  ASSERT_NE(frame.clientWindow, nullptr);
  EXPECT_EQ(platform::GetParent(frame.clientWindow), frame.hwnd);
  Rect client;
  ASSERT_TRUE(platform::GetClientRect(frame.clientWindow, &client));
  EXPECT_EQ(client, (Rect{0, 0, 800, 600})) << "the framework sized the view";
  EXPECT_EQ(frame.view.sizes.back(), MakeLParam(800, 600));
}

TEST_F(FrameWindowTest, MinimisedSizeLeavesTheClientWindowAlone) {
  ASSERT_NE(frame.Make(), nullptr);
  // A 10 by 10 view is a size the layout would not give an 800 by 600 frame, so a width still at
  // 10 shows that no layout ran.
  platform::SetWindowPos(frame.clientWindow, nullptr, 0, 0, 10, 10, SWP_NOMOVE);
  frame.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  Rect client;
  platform::GetClientRect(frame.clientWindow, &client);
  EXPECT_EQ(client.right, 10);
  frame.SendMessage(WM_SIZE, SIZE_RESTORED, MakeLParam(800, 600));
  platform::GetClientRect(frame.clientWindow, &client);
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));
}

TEST_F(FrameWindowTest, ActivationHandsTheFocusOnToTheView) {
  ASSERT_NE(frame.Make(), nullptr);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Drain();
  EXPECT_EQ(GetFocus(), frame.clientWindow);
}

TEST_F(FrameWindowTest, EraseIsDoneOnlyWithAClientWindow) {
  ASSERT_NE(frame.Make(), nullptr);
  EXPECT_EQ(frame.SendMessage(WM_ERASEBKGND), 1);
  Frame bare;
  bare.withView = false;
  ASSERT_NE(bare.Make(), nullptr);
  EXPECT_EQ(bare.SendMessage(WM_ERASEBKGND), 0);
}

TEST_F(FrameWindowTest, AltF11ArrivesAsCommand100AndIsNotDispatchedAsAKey) {
  ASSERT_NE(frame.Make(), nullptr);
  loop.AddMessageFilter(&frame);
  // Forgets the creation messages, so that the count at the end concerns the key press alone.
  frame.seen.clear();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = GetSdlWindowId(frame.hwnd);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_F11;
  e.key.keysym.scancode = SDL_SCANCODE_F11;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
  Drain();
  // The low word is the command, 100; the 1 in the high word marks an accelerator as its source.
  EXPECT_EQ(frame.commands, (std::vector<WPARAM>{MakeWParam(100, 1)}));
  EXPECT_EQ(std::count(frame.seen.begin(), frame.seen.end(), WM_SYSKEYDOWN), 0);
}

TEST_F(FrameWindowTest, DestroyOfATopLevelFramePostsQuitWithOne) {
  ASSERT_NE(frame.Make(), nullptr);
  // Clears what creation queued, so that GetMessage below meets the quit message first. It answers
  // false for WM_QUIT, whose wParam carries the exit code.
  Drain();
  frame.SendMessage(WM_CLOSE);  // default handling destroys, before SendMessage returns
  EXPECT_EQ(frame.hwnd, nullptr);
  EXPECT_FALSE(platform::IsWindow(frame.view.hwnd));
  EXPECT_TRUE(frame.view.destroyedWhileParentAlive);
  MSG msg;
  ASSERT_FALSE(GetMessage(&msg));
  EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(FrameWindowTest, PopupFramePostsNoQuit) {
  ASSERT_NE(frame.Make(WS_POPUP | WS_VISIBLE), nullptr);
  frame.DestroyWindow();
  for (const MSG& m : Drain()) EXPECT_NE(m.message, WM_QUIT);
}

}  // namespace
