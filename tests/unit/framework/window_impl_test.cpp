/*
 * Checks how a window object and its handle live together and how messages pass through a message
 * map. MappedWindow logs the handlers that run; a message no entry keeps goes on to the default
 * procedure. Further tests follow the handle through creation, a refused second creation,
 * destruction, reuse, and the object dying before its window.
 */
#include "framework/window_impl.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/message_map.h"
#include "platform/window/window_system.h"

namespace {

using namespace platform;

// A map whose first WM_APP handler passes the message on.
class MappedWindow : public CWindowImpl<MappedWindow> {
 public:
  bool ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            std::uint32_t mapId) override {
    // Only map 0 exists here; messages for another map count as unhandled.
    if (mapId != 0) return false;
    return RunMessageMap<MappedWindow>(*this, kMap, message, wParam, lParam, result);
  }
  void OnFinalMessage(HWND) override {
    finalSeenWithHandle = hwnd;
    ++finalCount;
  }

  LRESULT Passes(UINT, WPARAM, LPARAM, bool& handled) {
    calls.push_back("passes");
    // Clearing the flag discards the 7 below, and the search goes on with the next entry.
    handled = false;
    return 7;
  }
  LRESULT Handles(UINT, WPARAM, LPARAM, bool&) {
    calls.push_back("handles");
    return 42;
  }
  LRESULT OnCommand100(UINT, WPARAM, LPARAM, bool&) {
    calls.push_back("command100");
    return 1;
  }

  std::vector<const char*> calls;
  // Starts as a non-null marker, so a null found later can only have been copied from hwnd by
  // OnFinalMessage.
  HWND finalSeenWithHandle = reinterpret_cast<HWND>(1);
  int finalCount = 0;

 private:
  // Entries are tried from the top, so Passes has to stand before Handles for WM_APP. The third
  // field of the last entry limits it to command 100.
  static constexpr std::array<MessageMapEntry<MappedWindow>, 5> kMap = {{
      {WM_APP, &MappedWindow::Passes},
      {WM_APP, &MappedWindow::Handles},
      {WM_APP + 1, &MappedWindow::Passes},
      {WM_CLOSE, &MappedWindow::Passes},
      {WM_COMMAND, &MappedWindow::OnCommand100, 100},
  }};
};

class WindowImplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(system.Ok());
    ASSERT_NE(window.Create(nullptr, nullptr, "mapped", WS_OVERLAPPED), nullptr);
  }
  // Declared before the window so that it outlives it.
  WindowSystem system;
  MappedWindow window;
};

TEST_F(WindowImplTest, ClearedHandledFlagPassesTheMessageToTheNextEntry) {
  EXPECT_EQ(window.SendMessage(WM_APP), 42);
  EXPECT_EQ(window.calls, (std::vector<const char*>{"passes", "handles"}));
}

TEST_F(WindowImplTest, UnkeptMessageGoesToTheDefaultProcedure) {
  EXPECT_EQ(window.SendMessage(WM_APP + 1), 0) << "the default answer, not the handler's 7";
  window.SendMessage(WM_CLOSE);
  EXPECT_FALSE(platform::IsWindow(window.hwnd)) << "default WM_CLOSE destroyed it";
}

TEST_F(WindowImplTest, CommandEntriesMatchTheirIdentifier) {
  // Command 99 fits no entry, so the default procedure answers 0 and nothing is logged.
  EXPECT_EQ(window.SendMessage(WM_COMMAND, MakeWParam(99, 1)), 0);
  EXPECT_EQ(window.SendMessage(WM_COMMAND, MakeWParam(100, 1)), 1);
  EXPECT_EQ(window.calls, (std::vector<const char*>{"command100"}));
}

TEST_F(WindowImplTest, FinalMessageComesOnceAfterTheHandleIsCleared) {
  // Kept aside because destruction clears hwnd, and the old handle is still needed for the
  // IsWindow check.
  const HWND handle = window.hwnd;
  ASSERT_TRUE(window.DestroyWindow());
  EXPECT_EQ(window.finalCount, 1);
  EXPECT_EQ(window.finalSeenWithHandle, nullptr);
  EXPECT_EQ(window.hwnd, nullptr);
  EXPECT_FALSE(platform::IsWindow(handle));
  EXPECT_NE(window.Create(nullptr, nullptr, "again", WS_OVERLAPPED), nullptr) << "reusable";
}

TEST_F(WindowImplTest, SecondCreateWhileAliveIsRefused) {
  const HWND first = window.hwnd;
  EXPECT_EQ(window.Create(nullptr, nullptr, "twice", WS_OVERLAPPED), nullptr);
  EXPECT_EQ(window.hwnd, first);
}

TEST(WindowImplLifetime, ObjectDyingFirstTakesItsWindowAlong) {
  WindowSystem system;
  ASSERT_TRUE(system.Ok());
  HWND handle = nullptr;
  {
    // The inner scope ends the object's life while the window system is still running.
    MappedWindow window;
    handle = window.Create(nullptr, nullptr, "short-lived", WS_OVERLAPPED);
    ASSERT_NE(handle, nullptr);
  }
  EXPECT_FALSE(platform::IsWindow(handle));
  // Posting to the dead handle and then emptying the queue would call into the destroyed object if
  // the handle still led to it.
  PostMessage(handle, WM_APP);
  MSG msg;
  while (PeekMessage(&msg)) DispatchMessage(&msg);  // nothing reaches the dead object
}

}  // namespace
