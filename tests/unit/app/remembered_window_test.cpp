// The window's place between runs as the frame keeps it: what a start
// opens with, what it follows, and when window.ini is written.
#include "app/remembered_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "main_frame_fixture.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"
#include "temp_folder.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

class RememberedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(windows.Ok()) << SDL_GetError(); }

  fs::path File() const { return folder.Path() / "state" / "morvelan" / "window.ini"; }

  // A top-level window whose client area is at x, y (the dummy driver
  // draws no frame around it).
  platform::HWND Window(int x, int y, int w, int h) {
    platform::WindowCreateInfo info;
    info.title = "Morvelan";
    info.style = platform::WS_CAPTION | platform::WS_THICKFRAME | platform::WS_VISIBLE;
    info.x = x;
    info.y = y;
    info.width = w;
    info.height = h;
    info.proc = [](void*, platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                   platform::LPARAM lParam) {
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    };
    return platform::CreateWindow(info);
  }

  platform::WindowSystem windows;
  paths_test::TempFolder folder;
  std::ostringstream log;
  RememberedWindow remembered{log};
  const std::vector<Rect> monitors{{0, 0, 1024, 768}};
};

TEST_F(RememberedWindowTest, OnlyAChangedPlaceIsWrittenAndOnce) {
  remembered.Load(File(), monitors);
  EXPECT_EQ(remembered.Current(), WindowGeometry{});
  remembered.Follow(Window(0, 0, 800, 600));
  remembered.Save();
  EXPECT_FALSE(fs::exists(File())) << "the window where it always opens";

  remembered.Follow(Window(40, 30, 640, 480));
  remembered.Save();
  const WindowGeometry moved{40, 30, 640, 480, false};
  EXPECT_EQ(paths_test::ReadBytes(File()), WindowGeometryText(moved));
  fs::remove(File());
  remembered.Save();
  EXPECT_FALSE(fs::exists(File())) << "written once";

  folder.Write("state/morvelan/window.ini", WindowGeometryText(moved));
  RememberedWindow next(log);
  next.Load(File(), monitors);
  EXPECT_EQ(next.Current(), moved);
  EXPECT_TRUE(log.str().empty()) << log.str();
}

TEST_F(RememberedWindowTest, AMinimisedWindowIsNotFollowed) {
  remembered.Load(File(), monitors);
  const platform::HWND window = Window(40, 30, 640, 480);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = platform::GetSdlWindowId(window);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  platform::MSG msg;
  while (platform::PeekMessage(&msg)) platform::DispatchMessage(&msg);
  ASSERT_TRUE(platform::IsIconic(window));
  remembered.Follow(window);
  EXPECT_EQ(remembered.Current(), WindowGeometry{});
}

// The frame's corner is kept, also when a window back from full screen
// reports its move before its frame is back.
TEST_F(RememberedWindowTest, APlaceIsWhereTheFrameBegins) {
  remembered.Load(File(), monitors);
  const Rect frame{1, 19, 1, 1};
  remembered.FollowPlace({41, 49, 681, 529}, frame);
  EXPECT_EQ(remembered.Current(), (WindowGeometry{40, 30, 640, 480, false}));
  remembered.FollowPlace({1, 19, 1201, 919}, {});
  EXPECT_EQ(remembered.Current(), (WindowGeometry{0, 0, 1200, 900, false}));

  RememberedWindow frameless(log);
  frameless.Load(File(), monitors);
  frameless.FollowPlace({40, 30, 680, 510}, {});
  EXPECT_EQ(frameless.Current(), (WindowGeometry{40, 30, 640, 480, false}));
}

// What a file holds that cannot be used: the window opens where it always
// did, and the file is left alone unless the place changes.
TEST_F(RememberedWindowTest, UnusableFilesGiveTheDefault) {
  folder.Write("state/morvelan/window.ini", "[window]\nwidth = wide\n");
  remembered.Load(File(), monitors);
  EXPECT_EQ(remembered.Current(), WindowGeometry{});
  EXPECT_EQ(log.str(), "morvelan: " + File().string() +
                           ": not a window geometry; the window opens at its first size\n");
  remembered.Save();
  EXPECT_EQ(paths_test::ReadBytes(File()), "[window]\nwidth = wide\n");

  // A monitor unplugged: quietly the default, which is then the change.
  log.str("");
  const WindowGeometry elsewhere{1100, 0, 800, 600, true};
  folder.Write("state/morvelan/window.ini", WindowGeometryText(elsewhere));
  remembered.Load(File(), monitors);
  EXPECT_EQ(remembered.Current(), WindowGeometry{});
  EXPECT_TRUE(log.str().empty()) << log.str();
  remembered.Save();
  EXPECT_EQ(paths_test::ReadBytes(File()), WindowGeometryText(WindowGeometry{}));
}

TEST_F(RememberedWindowTest, AFileThatCannotBeReadIsNeverWritten) {
  fs::create_directories(File());  // a folder where the file should be
  remembered.Load(File(), monitors);
  EXPECT_EQ(remembered.Current(), WindowGeometry{});
  EXPECT_NE(log.str().find("the window opens at its first size"), std::string::npos);
  remembered.Follow(Window(40, 30, 640, 480));
  remembered.Save();
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(RememberedWindowTest, AFailedWriteIsReported) {
  folder.Write("state", "a file where the folder should be");
  remembered.Load(File(), monitors);
  remembered.Follow(Window(40, 30, 640, 480));
  remembered.Save();
  EXPECT_NE(log.str().find("the window's place is not kept"), std::string::npos) << log.str();
  EXPECT_EQ(remembered.Current(), (WindowGeometry{40, 30, 640, 480, false}));
}

// Two copies of the game: the one that was not moved does not put back
// the place it read at start, and a place the file holds already is not
// written again.
TEST_F(RememberedWindowTest, TwoCopiesKeepTheLastPlaceMoved) {
  RememberedWindow other{log};
  remembered.Load(File(), monitors);
  other.Load(File(), monitors);
  remembered.Follow(Window(40, 30, 640, 480));
  remembered.Save();
  other.Follow(Window(0, 0, 800, 600));
  other.Save();
  const std::string moved = WindowGeometryText({40, 30, 640, 480, false});
  EXPECT_EQ(paths_test::ReadBytes(File()), moved);

  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  other.Follow(Window(40, 30, 640, 480));
  EXPECT_TRUE(other.Unsaved());
  other.Save();
  EXPECT_FALSE(other.Unsaved());
  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
  EXPECT_TRUE(log.str().empty()) << log.str();
}

// The game's frame: it opens where the file says, is resizable, and
// writes where the player left it when it goes.
TEST_F(MainFrameTest, TheFrameOpensWhereItWasAndRemembersWhereItIsLeft) {
  paths_test::TempFolder state;
  const fs::path file = state.Write("window.ini", WindowGeometryText({24, 16, 1000, 700, false}));
  frame->options.windowFile = file;
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Rect client;
  ASSERT_TRUE(frame->GetWindowRect(&client));
  EXPECT_EQ(client, (Rect{24, 16, 1024, 716}));
  EXPECT_NE(SDL_GetWindowFlags(platform::GetSdlWindow(frame->hwnd)) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(frame->view.back->Desc().width, 800u) << "the picture stays 800 x 600";

  // Full screen is not the window's place; back in the window it is again.
  frame->ToggleDisplayMode();
  Drain();
  frame->ToggleDisplayMode();
  Drain();
  frame->SetWindowPos(nullptr, 0, 0, 1600, 900, platform::SWP_NOMOVE | platform::SWP_NOZORDER);
  Drain();
  ASSERT_TRUE(frame->DestroyWindow());
  EXPECT_EQ(paths_test::ReadBytes(file), WindowGeometryText({24, 16, 1600, 900, false}));
}

}  // namespace
}  // namespace shelltest
