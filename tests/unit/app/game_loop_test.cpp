// The game loop over the real message queue: frames on every empty pass,
// idle once after each idle-worthy message, filters first, WM_QUIT's code.
#include "app/game_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace shelltest {
namespace {

using namespace platform;

// Runs the game loop on a real window and records frames, idle calls and pings as words in one
// shared log, whose exact order the tests compare. The handler's onFrame callback posts messages
// from inside a numbered frame, which fixes where they fall between frames. Where no frames run, a
// second thread posts them instead. Each run ends with a posted quit, whose code Run returns.
constexpr UINT kPing = WM_APP + 5;

// Lets the free window procedure reach the fixture's log; null outside a test, when pings go
// unrecorded.
std::vector<std::string>* g_log = nullptr;

LRESULT LoggingProc(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing && g_log) g_log->push_back("ping");
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScriptedHandler : public CGameHandler {
 public:
  std::int32_t WantsToWait() override { return wait; }
  HRESULT RunFrame() override {
    log->push_back("frame");
    ++frames;
    // Called after the count goes up, so the first frame is number 1.
    if (onFrame) onFrame(frames);
    return S_OK;
  }
  std::vector<std::string>* log = nullptr;
  std::int32_t wait = 0;
  int frames = 0;
  std::function<void(int)> onFrame;
};

class CountingIdle : public CIdleHandler {
 public:
  bool OnIdle() override {
    log->push_back("idle");
    return false;
  }
  std::vector<std::string>* log = nullptr;
};

class ConsumingFilter : public CMessageFilter {
 public:
  bool PreTranslateMessage(MSG* msg) override { return msg->message == kPing && consume; }
  bool consume = false;
};

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(system.Ok());
    g_log = &log;
    WindowCreateInfo info;
    info.style = WS_CAPTION | WS_VISIBLE;
    info.width = 64;
    info.height = 64;
    info.proc = &LoggingProc;
    window = CreateWindow(info);
    ASSERT_NE(window, nullptr);
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);  // creation's own traffic
    handler.log = &log;
    idle.log = &log;
    loop.AddIdleHandler(&idle);
    loop.AddMessageFilter(&filter);
  }
  // The log is destroyed before the window system, which is declared first; a late message must
  // not reach it.
  void TearDown() override { g_log = nullptr; }

  WindowSystem system;
  HWND window = nullptr;
  std::vector<std::string> log;
  ScriptedHandler handler;
  CountingIdle idle;
  ConsumingFilter filter;
  CGameLoop loop;
};

TEST_F(GameLoopTest, FramesRunBackToBackAndAMessageReArmsTheIdleCall) {
  loop.handler = &handler;
  // Frame 2's ping puts "ping" and a second "idle" before frame 3. Frame 3's mouse move adds no
  // word, so frames 4 and 5 follow directly, and 5 quits with 7.
  handler.onFrame = [&](int frame) {
    if (frame == 2) PostMessage(window, kPing);
    if (frame == 3) PostMessage(window, WM_MOUSEMOVE);  // no new work: no idle call
    if (frame == 5) PostQuitMessage(7);
  };
  EXPECT_EQ(loop.Run(), 7);
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "frame", "frame", "ping", "idle", "frame",
                                           "frame", "frame"}));
}

TEST_F(GameLoopTest, AFilterThatConsumesAMessageKeepsItFromTheWindow) {
  loop.handler = &handler;
  filter.consume = true;
  handler.onFrame = [&](int frame) {
    if (frame == 1) PostMessage(window, kPing);
    if (frame == 2) PostQuitMessage(0);
  };
  EXPECT_EQ(loop.Run(), 0);
  // No "ping", as the window never got it, yet the consumed message still brings a second idle
  // call before frame 2.
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "frame", "idle", "frame"}));
}

TEST_F(GameLoopTest, AHandlerThatWantsToWaitGetsNoFrames) {
  loop.handler = &handler;
  handler.wait = 1;
  // With no frame to post the quit, another thread must, or Run would not return.
  std::thread quitter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostQuitMessage(3);
  });
  EXPECT_EQ(loop.Run(), 3);
  quitter.join();
  EXPECT_EQ(handler.frames, 0);
}

TEST_F(GameLoopTest, WithoutAHandlerMessagesAreStillServed) {
  std::thread poster([this] {
    // The pauses let the loop go idle before the ping and again before the quit, as the expected
    // log requires.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessage(window, kPing);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostQuitMessage(4);
  });
  EXPECT_EQ(loop.Run(), 4);
  poster.join();
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "ping", "idle"}));
}

}  // namespace
}  // namespace shelltest
