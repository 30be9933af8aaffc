/*
 * Tests the path from SDL events and posted messages to window procedures. Most tests push events
 * or post messages, drain the queue, and then read either the recorder's log, for what the windows
 * received, or the drained list, for what the queue handed out. They also pin down the ordering
 * rules, focus, the closing of windows, posting from a second thread and the capture of message
 * boxes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/window/message_box.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Gives each test a frame with one child over its whole area, and an empty queue and log, so that
// counts start at zero.
class MessageQueueTest : public WindowTest {
 protected:
  void SetUp() override {
    // The override hides the base version, which checks that the window system started; it has to
    // run before any window is made.
    WindowTest::SetUp();
    frame = MakeFrame();
    view = MakeChild(frame);
    ASSERT_NE(view, nullptr);
    Drain();
    recorder.log.clear();
  }
  HWND frame = nullptr;
  HWND view = nullptr;
};

TEST_F(MessageQueueTest, FocusMinimiseRestoreAndCloseArriveAsMessages) {
  PushWindowEvent(frame, SDL_WINDOWEVENT_FOCUS_GAINED);
  Drain();
  const Received* activate = recorder.Last(frame, WM_ACTIVATE);
  ASSERT_NE(activate, nullptr);
  EXPECT_EQ(activate->wParam, MakeWParam(WA_ACTIVE, 0));
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame) << "activation gives the frame the focus";
  EXPECT_EQ(recorder.Count(frame, WM_SETFOCUS), 1);

  // The order matters: the frame is already minimised when it loses the focus, which is why the
  // high word of WM_ACTIVATE is 1 below.
  PushWindowEvent(frame, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(frame, SDL_WINDOWEVENT_FOCUS_LOST);
  Drain();
  EXPECT_EQ(recorder.Last(frame, WM_SIZE)->wParam, SIZE_MINIMIZED);
  EXPECT_EQ(recorder.Last(frame, WM_ACTIVATE)->wParam, MakeWParam(WA_INACTIVE, 1));
  EXPECT_TRUE(IsIconic(frame));
  // The child got no event of its own; it counts as minimised through its parent.
  EXPECT_TRUE(IsIconic(view));
  EXPECT_NE(GetWindowLong(frame, GWL_STYLE) & WS_MINIMIZE, 0u);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(recorder.Count(frame, WM_KILLFOCUS), 1);

  PushWindowEvent(frame, SDL_WINDOWEVENT_RESTORED);
  Drain();
  const Received* restored = recorder.Last(frame, WM_SIZE);
  EXPECT_EQ(restored->wParam, SIZE_RESTORED);
  // The size comes from MakeFrame, since the event itself carries none.
  EXPECT_EQ(restored->lParam, MakeLParam(800, 600));
  EXPECT_FALSE(IsIconic(frame));

  PushWindowEvent(frame, SDL_WINDOWEVENT_CLOSE);
  Drain();
  EXPECT_EQ(recorder.Count(frame, WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(frame)) << "the default answer to WM_CLOSE destroys";
  EXPECT_FALSE(IsWindow(view));
}

TEST_F(MessageQueueTest, ActivationKeepsAFocusAlreadyInside) {
  // The focus is on a child of the frame before the frame is activated, so activation must not
  // move it to the frame as it does when nothing has the focus.
  SetFocus(view);
  PushWindowEvent(frame, SDL_WINDOWEVENT_FOCUS_GAINED);
  Drain();
  EXPECT_EQ(GetFocus(), view);
}

TEST_F(MessageQueueTest, ResizeAndMoveFromTheDesktopAreReported) {
  PushWindowEvent(frame, SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
  PushWindowEvent(frame, SDL_WINDOWEVENT_SIZE_CHANGED, -5, 100000);  // nonsense is ignored
  PushWindowEvent(frame, SDL_WINDOWEVENT_MOVED, -8, 20);
  Drain();
  // Two size events went in, but only the valid one may produce a message.
  EXPECT_EQ(recorder.Count(frame, WM_SIZE), 1);
  Rect client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client, (Rect{0, 0, 1024, 768}));
  ASSERT_EQ(recorder.Count(frame, WM_MOVE), 1);
  const LPARAM moved = recorder.Last(frame, WM_MOVE)->lParam;
  // Each coordinate travels as 16 bits: -8 is stored as 0xFFF8, which is 65528 until the cast
  // restores the sign.
  EXPECT_EQ(static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(moved))), -8);
  EXPECT_EQ(static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(moved))), 20);
}

TEST_F(MessageQueueTest, KeysGoToTheFocusAsKeyOrSystemKeyMessages) {
  SetFocus(view);
  PushKey(frame, SDLK_LEFT, KMOD_NONE);
  PushKey(frame, SDLK_F11, KMOD_LALT);
  PushKey(frame, SDLK_F11, KMOD_LALT, /*down=*/false);
  // The events name the frame's SDL window, yet the messages are addressed to the child that has
  // the focus.
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].hwnd, view);
  EXPECT_EQ(taken[0].message, WM_KEYDOWN);
  EXPECT_EQ(taken[0].wParam, VK_LEFT);
  EXPECT_EQ(taken[0].lParam & kKeyAltDownBit, 0);
  EXPECT_EQ(taken[1].message, WM_SYSKEYDOWN);
  EXPECT_EQ(taken[1].wParam, VK_F11);
  EXPECT_NE(taken[1].lParam & kKeyAltDownBit, 0);
  // A release with Alt held is a system key as well, and is told apart by its message and its
  // release bit.
  EXPECT_EQ(taken[2].message, WM_SYSKEYUP);
  EXPECT_NE(taken[2].lParam & kKeyReleaseBit, 0);
}

TEST_F(MessageQueueTest, KeysWithoutFocusGoToTheEventsWindow) {
  PushKey(frame, SDLK_a, KMOD_NONE);
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, frame);
  // Letters arrive as virtual key codes, which are the capitals, even without Shift.
  EXPECT_EQ(taken[0].wParam, static_cast<WPARAM>('A'));
}

// The key goes to the focused child, but it is the frame above it that gets WM_CLOSE and is
// destroyed.
TEST_F(MessageQueueTest, AltF4ClosesTheTopLevelWindow) {
  SetFocus(view);
  PushKey(frame, SDLK_F4, KMOD_LALT);
  Drain();
  EXPECT_EQ(recorder.Count(frame, WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(MessageQueueTest, SendMessageOfCloseDestroysBeforeItReturns) {
  // Nothing is drained after this call: the frame and its child must be gone, with one WM_DESTROY
  // each, by the time it returns.
  SendMessage(frame, WM_CLOSE);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(recorder.Count(frame, WM_DESTROY), 1);
  EXPECT_EQ(recorder.Count(view, WM_DESTROY), 1);
}

TEST_F(MessageQueueTest, PostedMessagesKeepOrderAndQuitCarriesItsCode) {
  ASSERT_TRUE(PostMessage(view, WM_APP + 1, 7, -3));
  ASSERT_TRUE(PostMessage(frame, WM_APP + 2));
  PostQuitMessage(5);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.hwnd, view);
  EXPECT_EQ(msg.message, WM_APP + 1);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, -3);
  DispatchMessage(&msg);
  EXPECT_EQ(recorder.Last(view, WM_APP + 1)->wParam, 7u);
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_APP + 2);
  // The quit message comes after everything posted before it. GetMessage answers false for it but
  // still fills in msg, so the exit code can be read.
  EXPECT_FALSE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageQueueTest, PeekWithoutRemovingAndWithFilters) {
  PostMessage(frame, WM_APP + 1);
  PostMessage(view, WM_APP + 2);
  MSG msg;
  // Looks without taking, so the frame's message must still be there for the last PeekMessage.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  // The window filter reaches past the older message for the frame and leaves it in the queue.
  ASSERT_TRUE(PeekMessage(&msg, view, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_APP + 2);
  // Nothing waiting lies between WM_APP + 5 and WM_APP + 9, so the range filter answers false and
  // removes nothing.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_APP + 5, WM_APP + 9));
  ASSERT_TRUE(PeekMessage(&msg));
  EXPECT_EQ(msg.message, WM_APP + 1);
}

TEST_F(MessageQueueTest, MessageForADestroyedWindowIsDropped) {
  PostMessage(view, WM_APP + 1);
  DestroyWindow(view);
  // Clears what DestroyWindow itself sent, so that anything logged afterwards could only be the
  // stale post.
  recorder.log.clear();
  Drain();
  EXPECT_TRUE(recorder.log.empty());
}

TEST_F(MessageQueueTest, PostFromAnotherThreadArrives) {
  // Written by the window's procedure and read by the test; no lock is needed as long as both run
  // on one thread, which the last check confirms.
  struct Seen {
    std::thread::id thread;
    WPARAM wParam = 0;
  } seen;
  WindowCreateInfo info;
  info.style = WS_CHILD;
  info.parent = frame;
  info.context = &seen;
  // Captures nothing and reaches `seen` through the context pointer, which it touches only for
  // WM_APP + 1; messages sent during creation leave it alone.
  info.proc = [](void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 1) {
      auto* s = static_cast<Seen*>(context);
      s->thread = std::this_thread::get_id();
      s->wParam = wParam;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  const HWND target = CreateWindow(info);
  ASSERT_NE(target, nullptr);

  std::thread poster([target] { PostMessage(target, WM_APP + 1, 42, 0); });
  WaitMessage();  // returns once the post is in, whenever it comes
  // Joined before the checks that may end the test early, because destroying a thread that is
  // still joinable ends the program.
  poster.join();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg));
  DispatchMessage(&msg);
  EXPECT_EQ(seen.wParam, 42u);
  EXPECT_EQ(seen.thread, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, ExposedWindowsPaintOnceParentFirstAfterOtherMessages) {
  PostMessage(frame, WM_APP + 1);
  PushWindowEvent(frame, SDL_WINDOWEVENT_EXPOSED);
  std::vector<std::pair<HWND, UINT>> order;
  for (const MSG& m : Drain()) order.emplace_back(m.hwnd, m.message);
  // The post comes first although it needs no painting, then one WM_PAINT each, the parent before
  // the child that is drawn over it.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {frame, WM_APP + 1}, {frame, WM_PAINT}, {view, WM_PAINT}}));

  // Validating before the queue is read takes back the request, so no WM_PAINT appears.
  InvalidateWindow(view);
  ValidateWindow(view);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(MessageQueueTest, MessageBoxIsCapturedInTests) {
  // Must exist before the call: the box is then recorded and answered with IDOK instead of waiting
  // for someone to press a button.
  MessageBoxCapture capture;
  EXPECT_EQ(MessageBox(frame, "Something failed.", "Error", MB_ICONERROR), IDOK);
  ASSERT_EQ(capture.Shown().size(), 1u);
  EXPECT_EQ(capture.Shown()[0].owner, frame);
  EXPECT_EQ(capture.Shown()[0].text, "Something failed.");
  EXPECT_EQ(capture.Shown()[0].caption, "Error");
  EXPECT_EQ(capture.Shown()[0].type, MB_ICONERROR);
}

}  // namespace
}  // namespace windowtest
