/*
 * Switches one view window between windowed and full-screen DirectDraw output and compares the
 * frames it presents with what was painted on its back surface. The fixture creates a frame, then
 * the view inside it, then hands the view a display seam, so the seam is in place before a test
 * calls an Init method. Init builds the device and surfaces and runs two overridable hooks;
 * Present then passes the back surface through the display to the seam, which keeps the last frame
 * and a count. TestView logs the hooks, so the tests can check order as well as result. Failure
 * cases check the rollback: mode flag, frame style and the released objects.
 */
#include "gfx/ddraw_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame_pictures.h"
#include "framework/window.h"
#include "framework/window_impl.h"
#include "platform/display/picture_fit.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"
#include "support/test_frame.h"

namespace {

using display_test::BlockColour;
using display_test::CountMismatches;
using display_test::PatternColour;
using display_test::PixelAt;

// A view built the way the game's is: the framework's window class over
// DDrawWindowT over CWindow. It records the hooks and what was in place
// when they ran; the style hook acts on the frame as the game view does.
class TestView : public CWindowImpl<TestView, DDrawWindowT<CWindow>> {
 public:
  // False leaves the message unhandled, so the view adds no behaviour of its own to the window.
  bool ProcessWindowMessage(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM,
                            platform::LRESULT&, std::uint32_t) override {
    return false;
  }
  // The log entry gets "+all" when device, primary and back exist on entry. A failing createResult
  // returns before the base class runs, which makes Init see a failure at its last step of
  // building.
  HRESULT CreateSurfaces() override {
    calls.push_back(std::string("CreateSurfaces") + (device && primary && back ? "+all" : ""));
    if (Failed(createResult)) return createResult;
    return DDrawWindowT::CreateSurfaces();
  }
  HRESULT ApplyWindowStyle() override {
    calls.push_back(windowed ? "Style:windowed" : "Style:full");
    const platform::HWND frame = platform::GetTopLevelWindow(hwnd);
    // The present style is read first and just the caption bit is changed, so the frame's other
    // style bits survive a switch there and back.
    const std::uint32_t style = platform::GetWindowLong(frame, platform::GWL_STYLE);
    platform::SetWindowLong(
        frame, platform::GWL_STYLE,
        windowed ? style | platform::WS_CAPTION : style & ~platform::WS_CAPTION);
    return S_OK;
  }

  // Hooks in the order they ran. It grows across Init calls, so a test clears it before the switch
  // it wants to examine.
  std::vector<std::string> calls;
  HRESULT createResult = S_OK;
};

// The frame keeps its view over the whole client area, as the game's does.
void FillWith(DDSurface& surface, Uint32 (*colour)(int, int)) {
  SDL_Surface* raw = surface.Interface()->Raw();
  const int bytes = raw->format->BytesPerPixel;
  for (int y = 0; y < raw->h; ++y) {
    // Rows are stepped by pitch, since a row may be padded beyond width times bytes.
    auto* row = static_cast<Uint8*>(raw->pixels) + y * raw->pitch;
    for (int x = 0; x < raw->w; ++x) {
      const Uint32 c = colour(x, y);
      const Uint32 v = SDL_MapRGB(raw->format, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
      // Stores the pixel low byte first and stops at the pixel's size, so one loop serves 24 and
      // 32 bits: the value 0x123456 becomes 56 34 12 in a 3-byte pixel.
      for (int b = 0; b < bytes; ++b) row[x * bytes + b] = static_cast<Uint8>(v >> (8 * b));
    }
  }
}

class DDrawWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(windows_.Ok());
    // The frame gets the address of viewHandle_ while it is still null; MakeView fills it in
    // afterwards. The caption in the style is the bit that the full-screen tests watch disappear
    // and return.
    frameHandle_ = test_support::CreateTestFrame(
        platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_VISIBLE, &viewHandle_);
    ASSERT_NE(frameHandle_, nullptr);
    MakeView(800, 600);
    view_.SetDisplaySeam(seam_);
  }

  // Needs frameHandle_ to be set. The asserts end this helper alone on failure, and the second one
  // ties the returned handle to the one the view stores for itself.
  void MakeView(int width, int height) {
    const Rect rect{0, 0, width, height};
    viewHandle_ = view_.Create(frameHandle_, &rect, "", platform::WS_CHILD | platform::WS_VISIBLE);
    ASSERT_NE(viewHandle_, nullptr);
    ASSERT_EQ(view_.hwnd, viewHandle_);
  }

  // What the window layer would deliver in the game loop.
  static void PumpMessages() {
    platform::MSG msg;
    while (platform::PeekMessage(&msg)) platform::DispatchMessage(&msg);
  }

  // The four pointers must go together: a release or a rollback that leaves one behind fails here
  // by name.
  void ExpectNoDevice() {
    EXPECT_EQ(view_.device, nullptr);
    EXPECT_EQ(view_.primary, nullptr);
    EXPECT_EQ(view_.back, nullptr);
    EXPECT_EQ(view_.display, nullptr);
  }

  std::uint32_t FrameStyle() const {
    return platform::GetWindowLong(frameHandle_, platform::GWL_STYLE);
  }
  SDL_Window* Sdl() const { return platform::GetSdlWindow(frameHandle_); }
  // The frame as the display put it out, so its size follows the window and not the 800 x 600 back
  // surface.
  const SDL_Surface* Shown() const { return seam_->LastFrame(); }

  // Declared before the view because members are destroyed in reverse order: the view goes first,
  // while the window system still exists.
  platform::WindowSystem windows_;
  platform::HWND frameHandle_ = nullptr;
  platform::HWND viewHandle_ = nullptr;
  // Shared with the view, so the test can go on reading frames and counters and can inject
  // refusals and losses after handing it over.
  std::shared_ptr<platform::DisplaySeam> seam_ = std::make_shared<platform::DisplaySeam>();
  TestView view_;
};

TEST_F(DDrawWindowTest, WindowedBuildsEverythingBeforeTheHooks) {
  // Starts from the wrong value to prove that InitWindowed sets the flag itself, and early enough
  // for the style hook to log "windowed".
  view_.windowed = false;
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  // Windowed order: surfaces first, style second. Going full screen runs the hooks the other way
  // round.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"CreateSurfaces+all", "Style:windowed"}));
  EXPECT_TRUE(view_.windowed);
  EXPECT_EQ(view_.back->Desc().width, 800u);
  EXPECT_EQ(view_.back->Desc().height, 600u);
  EXPECT_EQ(view_.back->Desc().bitsPerPixel, 32u);
  EXPECT_TRUE(view_.primary->HasWindow());
  EXPECT_FALSE(view_.display->FullScreen());
}

TEST_F(DDrawWindowTest, PresentedFrameReadsBackAsTheBackSurface) {
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  FillWith(*view_.back, PatternColour);
  ASSERT_EQ(view_.Present(), S_OK);
  ASSERT_NE(Shown(), nullptr);
  ASSERT_EQ(Shown()->w, 800);
  // View and picture are both 800 x 600 here, so no scaling takes place and the comparison can be
  // exact for all pixels.
  EXPECT_EQ(CountMismatches(Shown(), PatternColour), 0);
}

// The back surface is the 800 x 600 picture whatever the window's size;
// the display scales it to the window.
TEST_F(DDrawWindowTest, BackSurfaceIsThePictureAtAnyWindowSize) {
  ASSERT_TRUE(platform::SetWindowPos(frameHandle_, nullptr, 0, 0, 400, 300,
                                     platform::SWP_NOMOVE | platform::SWP_NOZORDER));
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  EXPECT_EQ(view_.back->Desc().width, 800u);
  EXPECT_EQ(view_.back->Desc().height, 600u);
  // The window is resized after Init without a new Init, so the existing back surface must still
  // serve.
  ASSERT_TRUE(platform::SetWindowPos(frameHandle_, nullptr, 0, 0, 1600, 1200,
                                     platform::SWP_NOMOVE | platform::SWP_NOZORDER));
  FillWith(*view_.back, PatternColour);
  ASSERT_EQ(view_.Present(), S_OK);
  ASSERT_EQ(Shown()->w, 1600);
  // 1600 x 1200 is exactly twice the picture, so each picture pixel fills a 2 x 2 block: output
  // pixel (1599, 1199) must show picture pixel (799, 599).
  EXPECT_EQ(CountMismatches(Shown(), [](int x, int y) { return PatternColour(x / 2, y / 2); }), 0);
}

TEST_F(DDrawWindowTest, RefusedDepthRollsBackToTheWindow) {
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  view_.calls.clear();
  // Refused after the windowed start, so a working device exists when the switch fails.
  seam_->RefuseDepth(32);
  EXPECT_EQ(view_.InitFullScreen(32), DDERR_INVALIDMODE);
  EXPECT_TRUE(view_.windowed);
  // No CreateSurfaces entry: the mode is refused before the surfaces are built, and the second
  // style call puts the caption back.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"Style:full", "Style:windowed"}));
  EXPECT_NE(FrameStyle() & platform::WS_CAPTION, 0u);
  // The rollback restores the window but not the earlier windowed device. A caller has to run Init
  // again before it can present, hence E_POINTER below.
  ExpectNoDevice();
  EXPECT_EQ(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(view_.Present(), E_POINTER);
}

TEST_F(DDrawWindowTest, FullScreenAt24BitsPresentsTheFittedPicture) {
  seam_->RefuseDepth(32);
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  // The refusal of 32 bits does not stop the windowed mode above, and the failed attempt must
  // leave a state from which 24 bits can still start.
  ASSERT_NE(view_.InitFullScreen(32), S_OK);
  view_.calls.clear();
  ASSERT_EQ(view_.InitFullScreen(24), S_OK);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"Style:full", "CreateSurfaces+all"}));
  EXPECT_FALSE(view_.windowed);
  EXPECT_EQ(FrameStyle() & platform::WS_CAPTION, 0u);
  EXPECT_EQ(view_.back->Desc().width, 800u);
  EXPECT_EQ(view_.back->Desc().height, 600u);
  EXPECT_EQ(view_.back->Desc().bitsPerPixel, 24u);

  FillWith(*view_.back, BlockColour);
  ASSERT_EQ(view_.Present(), S_OK);
  int outW = 0, outH = 0;
  // The full-screen size depends on the desktop the test runs on, so it is read and not assumed.
  SDL_GetWindowSize(Sdl(), &outW, &outH);
  ASSERT_EQ(Shown()->w, outW);
  ASSERT_EQ(Shown()->h, outH);
  const SDL_Rect fit = platform::FitPicture(800, 600, outW, outH);
  for (int by = 0; by < 6; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      // Samples the middle of each 100 x 100 block, away from edges where scaling may round to a
      // neighbour. Block (2, 1) is sampled at (250, 150); if the fit were 1600 x 1200 at (0, 0),
      // that lands on output pixel (500, 300).
      const int sx = bx * 100 + 50, sy = by * 100 + 50;
      EXPECT_EQ(PixelAt(Shown(), fit.x + sx * fit.w / 800, fit.y + sy * fit.h / 600),
                BlockColour(sx, sy))
          << "block " << bx << ", " << by;
    }
  }
}

TEST_F(DDrawWindowTest, BackFromFullScreenTheWindowHasItsOwnSizeAgain) {
  ASSERT_EQ(view_.InitFullScreen(32), S_OK);
  PumpMessages();  // the window layer hears of the full-screen size
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  EXPECT_EQ(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(view_.back->Desc().width, 800u);
  EXPECT_EQ(view_.back->Desc().height, 600u);
  FillWith(*view_.back, PatternColour);
  ASSERT_EQ(view_.Present(), S_OK);
  // An exact match needs the old 800 x 600 window back; at another size the picture would be
  // scaled and the pattern would not line up.
  EXPECT_EQ(CountMismatches(Shown(), PatternColour), 0);
}

// The surfaces' memory is lost the way another program taking the screen
// would lose it; the presentation restores it and says so once.
class DDrawWindowLostTest : public DDrawWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(DDrawWindowLostTest, LostSurfacesFailOnePresentOnly) {
  // The parameter is true for windowed and false for full screen, so both ways of presenting go
  // through the same loss.
  ASSERT_EQ(GetParam() ? view_.InitWindowed() : view_.InitFullScreen(32), S_OK);
  ASSERT_EQ(view_.Present(), S_OK);
  view_.device->LoseAllSurfaces();
  EXPECT_EQ(view_.Present(), DDERR_SURFACELOST);
  // The failing Present restores the memory but shows nothing: the count stays at 1 and reaches 2
  // with the next call.
  EXPECT_EQ(seam_->FramesShown(), 1);
  EXPECT_EQ(view_.Present(), S_OK);
  EXPECT_EQ(seam_->FramesShown(), 2);
}

TEST_P(DDrawWindowLostTest, LostFailsOnePresentOnly) {
  ASSERT_EQ(GetParam() ? view_.InitWindowed() : view_.InitFullScreen(32), S_OK);
  // Here the loss comes from the display side and strikes the first Present, before any frame was
  // shown.
  seam_->LoseSurfaces();
  EXPECT_EQ(view_.Present(), DDERR_SURFACELOST);
  EXPECT_EQ(view_.Present(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Modes, DDrawWindowLostTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Windowed" : "FullScreen"; });

TEST_F(DDrawWindowTest, PendingFlipsAreRetriedAtOnce) {
  ASSERT_EQ(view_.InitFullScreen(32), S_OK);
  view_.device->DelayNextFlips(3);
  // Three pending flips are used up inside one Present call; the caller sees S_OK and a single
  // frame.
  EXPECT_EQ(view_.Present(), S_OK);
  EXPECT_EQ(seam_->FramesShown(), 1);
}

TEST_F(DDrawWindowTest, NothingToPresentOrReleaseBeforeAnyInit) {
  EXPECT_EQ(view_.Present(), E_POINTER);
  EXPECT_EQ(view_.ClearBackBuffer(), E_POINTER);
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  EXPECT_EQ(view_.ReleaseSurfaces(), S_OK);
  ExpectNoDevice();
  // A second release finds nothing left and still succeeds, so callers need not track whether
  // surfaces exist.
  EXPECT_EQ(view_.ReleaseSurfaces(), S_OK);
  ExpectNoDevice();
  EXPECT_EQ(view_.Present(), E_POINTER);
}

TEST_F(DDrawWindowTest, FailedCreateSurfacesRollsBackEitherWay) {
  view_.createResult = E_OUTOFMEMORY;
  EXPECT_EQ(view_.InitWindowed(), E_OUTOFMEMORY);
  // After a failure the flag names the mode opposite to the one asked for: false after
  // InitWindowed, true after InitFullScreen.
  EXPECT_FALSE(view_.windowed);
  ExpectNoDevice();
  EXPECT_EQ(view_.InitFullScreen(32), E_OUTOFMEMORY);
  EXPECT_TRUE(view_.windowed);
  EXPECT_NE(FrameStyle() & platform::WS_CAPTION, 0u);
  ExpectNoDevice();
  EXPECT_EQ(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(DDrawWindowTest, ViewWithoutWindowGetsNoDevice) {
  ASSERT_TRUE(view_.DestroyWindow());
  ASSERT_EQ(view_.hwnd, nullptr);
  // Without a window handle both Init calls fail with E_FAIL and leave no partly built device.
  EXPECT_EQ(view_.InitWindowed(), E_FAIL);
  ExpectNoDevice();
  EXPECT_EQ(view_.InitFullScreen(32), E_FAIL);
  ExpectNoDevice();
}

TEST_F(DDrawWindowTest, ClearsWithTheClearColour) {
  // Set before Init, and nothing here calls ClearBackBuffer, so the first frame must already carry
  // the colour. Its three bytes differ, which would expose swapped channels.
  view_.clearColour = 0x123456;
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  ASSERT_EQ(view_.Present(), S_OK);
  EXPECT_EQ(CountMismatches(Shown(), [](int, int) { return 0x123456u; }), 0);
}

#if defined(__GXX_ABI_VERSION)
// Where a virtual operation sits in the main table. On this ABI a pointer
// to a virtual member holds 1 + its byte offset in the table, and a
// virtual destructor takes two entries.
template <class F>
std::ptrdiff_t SlotOf(F function) {
  // Mirrors the two words of a member pointer: the table offset plus 1, and an adjustment of the
  // object pointer that is not needed here.
  struct {
    std::ptrdiff_t ptr;
    std::ptrdiff_t adj;
  } raw;
  static_assert(sizeof(function) == sizeof(raw));
  std::memcpy(&raw, &function, sizeof raw);
  // With 8-byte pointers, slot 2 lies at offset 16 and is held as 17, and (17 - 1) / 8 gives 2
  // again.
  return (raw.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(DDrawWindowSlots, HooksThenDestructorThenWindowOps) {
  using Base = DDrawWindowT<CWindow>;
  // The numbers follow the order of declaration, so moving or inserting a virtual method in the
  // base classes shifts them.
  EXPECT_EQ(SlotOf(&Base::ClearBackBuffer), 0);
  EXPECT_EQ(SlotOf(&Base::ReleaseSurfaces), 1);
  EXPECT_EQ(SlotOf(&Base::CreateSurfaces), 2);
  EXPECT_EQ(SlotOf(&Base::ApplyWindowStyle), 3);
  // 4 and 5: the destructor.
  EXPECT_EQ(SlotOf(&TestView::GetWindowProc), 6);
  EXPECT_EQ(SlotOf(&TestView::OnFinalMessage), 7);
}
#endif

}  // namespace
