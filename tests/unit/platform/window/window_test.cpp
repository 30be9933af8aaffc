/*
 * Drives the Win32-style window calls against real SDL windows and compares three views of the
 * outcome: the messages the recorder logged, the state SDL reports, and what the layer's own
 * queries answer. Frames own an SDL window, while children reach one through their parent. Tests
 * that count or order later messages clear the log after creation. The last test goes without the
 * fixture, since it checks the calls while no WindowSystem exists.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/window_styles.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

TEST_F(WindowTest, FrameIsAnSdlWindowWithItsClientSizeAndStyle) {
  const HWND frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(recorder.Messages(frame), (std::vector<UINT>{WM_CREATE, WM_SIZE}));
  // The size message carries the client area and follows WM_CREATE, so a window procedure can
  // prepare its state before it first hears a size.
  EXPECT_EQ(recorder.Last(frame, WM_SIZE)->lParam, MakeLParam(800, 600));

  SDL_Window* sdl = GetSdlWindow(frame);
  ASSERT_NE(sdl, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  const Uint32 flags = SDL_GetWindowFlags(sdl);
  EXPECT_EQ(flags & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_EQ(flags & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(GetWindowText(frame), "Frame");

  Rect client;
  ASSERT_TRUE(GetClientRect(frame, &client));
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));
  // On Windows this call grows a client rectangle by caption and borders. Here 800 by 600 must
  // come back as it went in, so code that sizes a window through it still asks for the client
  // size.
  Rect outer{0, 0, 800, 600};
  ASSERT_TRUE(AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, false, 0));
  EXPECT_EQ(outer.right - outer.left, 800);  // decoration is the desktop's, outside
  EXPECT_EQ(outer.bottom - outer.top, 600);
}

// What a frame the player may resize and maximise asks of SDL; the drawable
// is asked for in the screen's own pixels, and the desktop is described.
TEST_F(WindowTest, ThickFrameIsResizableAndEveryFrameHighDpi) {
  const HWND fixed = MakeFrame();
  EXPECT_NE(SDL_GetWindowFlags(GetSdlWindow(fixed)) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
  const HWND frame = MakeFrame(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME |
                               WS_MAXIMIZEBOX | WS_MAXIMIZE | WS_VISIBLE);
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(GetSdlWindow(frame)) & SDL_WINDOW_RESIZABLE, 0u);
  // The dummy driver cannot maximise: the state is SDL's, never the word's.
  EXPECT_FALSE(IsZoomed(frame));
  // The maximise bit asked for at creation is gone from the style word, because SDL did not
  // maximise the window.
  EXPECT_EQ(GetWindowLong(frame, GWL_STYLE) & WS_MAXIMIZE, 0u);
  // SetWindowLong returns the previous style, which must still hold WS_THICKFRAME. Writing
  // WS_MAXIMIZE into the word must not make IsZoomed true either.
  EXPECT_EQ(SetWindowLong(frame, GWL_STYLE, GetWindowLong(frame, GWL_STYLE) | WS_MAXIMIZE) &
                WS_THICKFRAME,
            WS_THICKFRAME);
  EXPECT_FALSE(IsZoomed(frame));

  // The nines prove that the call writes zeros rather than leaving the rectangle untouched. A
  // child has no frame to measure, so the call fails for it.
  Rect borders{9, 9, 9, 9};
  ASSERT_TRUE(GetFrameBorders(frame, &borders));
  EXPECT_EQ(borders, (Rect{0, 0, 0, 0})) << "nothing decorates a dummy window";
  EXPECT_FALSE(GetFrameBorders(MakeChild(frame), &borders));
  const std::vector<Rect> monitors = GetMonitorRects();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0], (Rect{0, 0, 1024, 768}));
}

TEST_F(WindowTest, CaptionBitMeansABorderedWindow) {
  const HWND bare = MakeFrame(WS_POPUP);
  EXPECT_NE(SDL_GetWindowFlags(GetSdlWindow(bare)) & SDL_WINDOW_BORDERLESS, 0u);

  // The dummy driver cannot change borders afterwards; the style word is
  // what the display reads back.
  const HWND frame = MakeFrame();
  const std::uint32_t style = GetWindowLong(frame, GWL_STYLE);
  EXPECT_NE(style & WS_VISIBLE, 0u);
  // The return value is the word before the change, so the new one has to be read back separately.
  EXPECT_EQ(SetWindowLong(frame, GWL_STYLE, style & ~WS_CAPTION), style);
  EXPECT_EQ(GetWindowLong(frame, GWL_STYLE), style & ~WS_CAPTION);
  EXPECT_EQ(SetWindowLong(frame, GWL_EXSTYLE, WS_EX_TOPMOST), 0u);
  EXPECT_EQ(GetWindowLong(frame, GWL_EXSTYLE), WS_EX_TOPMOST);
  EXPECT_EQ(SetWindowLong(frame, GWL_STYLE, style | WS_CHILD) & WS_CHILD, 0u);
  EXPECT_EQ(GetWindowLong(frame, GWL_STYLE) & WS_CHILD, 0u) << "a frame cannot turn child";
}

TEST_F(WindowTest, ChildLivesInsideItsParent) {
  const HWND frame = MakeFrame();
  // Moving the frame off the origin makes a forgotten offset show. The child's client origin is
  // then 40 + 10 = 50 and 30 + 20 = 50, which gives an outer rectangle ending at 50 + 300 = 350
  // and 50 + 200 = 250.
  SDL_SetWindowPosition(GetSdlWindow(frame), 40, 30);
  const HWND child = MakeChild(frame, 10, 20, 300, 200);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), frame);
  EXPECT_EQ(GetParent(frame), nullptr);
  EXPECT_EQ(GetTopLevelWindow(child), frame);
  EXPECT_EQ(GetSdlWindow(child), GetSdlWindow(frame));

  Rect client;
  ASSERT_TRUE(GetClientRect(child, &client));
  EXPECT_EQ(client, (Rect{0, 0, 300, 200}));
  Point point{5, 6};
  ASSERT_TRUE(ClientToScreen(child, &point));
  EXPECT_EQ(point, (Point{40 + 10 + 5, 30 + 20 + 6}));
  Rect outer;
  ASSERT_TRUE(GetWindowRect(child, &outer));
  EXPECT_EQ(outer, (Rect{50, 50, 350, 250}));
}

TEST_F(WindowTest, BadCreationsFailCleanly) {
  WindowCreateInfo noProc;
  EXPECT_EQ(CreateWindow(noProc), nullptr);

  const HWND frame = MakeFrame();
  DestroyWindow(frame);
  EXPECT_EQ(MakeChild(frame), nullptr) << "stale parent";
  EXPECT_EQ(MakeChild(nullptr), nullptr) << "no parent";

  WindowCreateInfo huge;
  // Procedure and context are valid here, so the width, one past the limit, is what gets the
  // creation refused.
  huge.proc = &Recorder::Proc;
  huge.context = &recorder;
  huge.width = kMaxWindowExtent + 1;
  huge.height = 10;
  EXPECT_EQ(CreateWindow(huge), nullptr);
}

TEST_F(WindowTest, RefusedCreationDestroysTheWindowAgain) {
  // An answer of -1 to WM_CREATE refuses the window. No WM_SIZE follows, and the handle must be
  // taken from the log because the creation returns null.
  recorder.createResult = -1;
  EXPECT_EQ(MakeFrame(), nullptr);
  ASSERT_EQ(recorder.log.size(), 3u);
  const HWND gone = recorder.log[0].hwnd;
  EXPECT_EQ(recorder.Messages(gone), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(gone));
}

TEST_F(WindowTest, DestroyTellsTheParentBeforeItsChildren) {
  const HWND frame = MakeFrame();
  const HWND child = MakeChild(frame);
  const HWND grandchild = MakeChild(child);
  recorder.log.clear();

  ASSERT_TRUE(DestroyWindow(frame));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : recorder.log) order.emplace_back(r.hwnd, r.message);
  // WM_DESTROY travels from the frame down and WM_NCDESTROY from the deepest child up, so a window
  // gets its last message after its descendants have had theirs.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{frame, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {frame, WM_NCDESTROY}}));
  for (HWND h : {frame, child, grandchild}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(frame));
  EXPECT_EQ(SendMessage(frame, WM_APP), 0);
  EXPECT_EQ(GetSdlWindow(child), nullptr);
}

TEST_F(WindowTest, SizingSendsWmSizeOnceEvenAfterSdlReportsIt) {
  const HWND frame = MakeFrame();
  const HWND child = MakeChild(frame);
  // Events left over from creation are handled first; otherwise a late one could be counted as
  // part of the resize.
  Drain();
  recorder.log.clear();

  ASSERT_TRUE(SetWindowPos(frame, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER));
  Drain();  // SDL's own size-changed event must not repeat it
  EXPECT_EQ(recorder.Count(frame, WM_SIZE), 1);
  EXPECT_EQ(recorder.Last(frame, WM_SIZE)->lParam, MakeLParam(640, 480));

  ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER));
  // No Drain comes between, so the child's WM_SIZE must be sent within SetWindowPos itself.
  EXPECT_EQ(recorder.Last(child, WM_SIZE)->lParam, MakeLParam(320, 240));
  EXPECT_FALSE(SetWindowPos(child, nullptr, 0, 0, -1, 5, SWP_NOMOVE));
}

TEST_F(WindowTest, SharedSdlWindowOutlivesOurWindowHidden) {
  const HWND frame = MakeFrame();
  std::shared_ptr<SDL_Window> shared = ShareSdlWindow(frame);
  ASSERT_TRUE(shared);
  DestroyWindow(frame);
  EXPECT_EQ(SDL_GetWindowFlags(shared.get()) & SDL_WINDOW_SHOWN, 0u);
  SDL_Renderer* renderer = SDL_CreateRenderer(shared.get(), -1, SDL_RENDERER_SOFTWARE);
  EXPECT_NE(renderer, nullptr) << SDL_GetError();
  // The renderer has to go before `shared` releases the window it draws to.
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
}

TEST(WindowSystemTest, OnlyOneAtATimeAndNothingWorksWithout) {
  EXPECT_EQ(GetFocus(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg));
  EXPECT_FALSE(PostMessage(nullptr, WM_APP));
  // `first` is still alive when `second` is constructed, and that is why the second one must
  // report failure through Ok().
  WindowSystem first;
  ASSERT_TRUE(first.Ok());
  WindowSystem second;
  EXPECT_FALSE(second.Ok());
}

}  // namespace
}  // namespace windowtest
