// A window that covers the game for a moment takes the game's pixels with
// it; the expose that follows must bring the whole picture back, in a
// window and in full screen, through either way of presenting, in play
// (where frames upload only their changes) and on a rested still screen
// (where frames draw nothing at all).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/app_resources.h"
#include "game_session.h"
#include "platform/window/messages.h"

namespace integration {
namespace {

// No skin picture holds it.
constexpr std::uint32_t kCover = 0x123457;

enum class Way { WindowSurface, Texture };

class ExposedWindowTest : public GameSession, public ::testing::WithParamInterface<Way> {
 protected:
  void BeforeWindow() override { seam->PreferTexture(GetParam() == Way::Texture); }

  SDL_Window* Window() const { return platform::GetSdlWindow(frame->hwnd); }

  // What the other window did to ours: every pixel of the window gone.
  void Cover() {
    SDL_Surface* screen = SDL_GetWindowSurface(Window());
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr,
                 SDL_MapRGB(screen->format, kCover >> 16, (kCover >> 8) & 0xFF, kCover & 0xFF));
  }
  void Expose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform::GetSdlWindowId(frame->hwnd);
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
  }
  // Pixels of the window that still show the cover.
  int CoveredPixels() const {
    SDL_Surface* screen = SDL_GetWindowSurface(Window());
    if (screen == nullptr) return -1;
    const Uint32 cover =
        SDL_MapRGB(screen->format, kCover >> 16, (kCover >> 8) & 0xFF, kCover & 0xFF);
    int count = 0;
    for (int y = 0; y < screen->h; ++y) {
      for (int x = 0; x < screen->w; ++x) {
        if (screen->format->BytesPerPixel == 4 &&
            test_support::PixelAt(screen, x, y) == (cover & 0xFFFFFF)) {
          ++count;
        }
      }
    }
    return count;
  }
};

TEST_P(ExposedWindowTest, AnExposeShowsTheWholePictureAgain) {
  ASSERT_EQ(seam->PrefersTexture(), frame->view.display->Way() == platform::Display::Path::Texture);
  for (const bool fullScreen : {false, true}) {
    if (fullScreen != !View().windowed) {
      platform::SendMessage(frame->hwnd, platform::WM_COMMAND, ID_TOGGLE_DISPLAY_MODE);
      ASSERT_EQ(View().windowed, !fullScreen);
    }
    for (const bool play : {true, false}) {
      const char* what = play ? "in play" : "on the rested title";
      if (play) {
        if (!Game().running) Tap(SDL_SCANCODE_S);
        Frames(3);
        ASSERT_TRUE(Game().running && !Game().paused);
      } else {
        if (Game().running) {
          Tap(SDL_SCANCODE_P);
          Tap(SDL_SCANCODE_Q);
        }
        Frames(4);
        ASSERT_TRUE(View().IsStill());
      }
      Cover();
      ASSERT_GT(CoveredPixels(), 0);
      Expose();
      Frames(1);
      EXPECT_EQ(CoveredPixels(), 0) << (fullScreen ? "full screen, " : "window, ") << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, ExposedWindowTest,
                         ::testing::Values(Way::WindowSurface, Way::Texture),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return info.param == Way::Texture ? "Texture" : "WindowSurface";
                         });

}  // namespace
}  // namespace integration
