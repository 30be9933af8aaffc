// Still screens sleep: once drawn their three times the real loop blocks
// in WaitMessage, and whatever arrives (a key, an activation change, the
// display-mode key) is acted on in the very next frame. The events come
// from another thread while the loop sleeps, as the desktop's would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "game_session.h"

namespace integration {
namespace {

// Lets the frame's answer through to the loop and counts what happens.
class SleepyDriver : public CGameHandler {
 public:
  std::int32_t WantsToWait() override {
    const std::int32_t wait = frame->WantsToWait();
    if (wait != 0 && !asleep) {
      framesBeforeSleep = frames;
      shownBeforeSleep = seam->FramesShown();
      drawingsBeforeSleep = frame->view.staticCount;
      asleep = true;
    }
    return wait;
  }
  HRESULT RunFrame() override {
    ++frames;
    clock->AdvanceMilliseconds(16);
    const HRESULT hr = frame->RunFrame();
    if (woken && framesAfterWake < 0) framesAfterWake = frames;
    if (done && done()) platform::PostQuitMessage(FrameDriver::kStepDone);
    if (frames > 1000) platform::PostQuitMessage(-1);  // never woke
    return hr;
  }

  // Ready for the next sleep.
  void Reset() {
    asleep = woken = false;
    frames = 0;
    framesBeforeSleep = shownBeforeSleep = framesAfterWake = -1;
    drawingsBeforeSleep = 0;
  }

  CMainFrame* frame = nullptr;
  platform::SettableClock* clock = nullptr;
  std::shared_ptr<platform::DisplaySeam> seam;
  std::function<bool()> done;
  std::atomic<bool> asleep{false};
  std::atomic<bool> woken{false};
  std::atomic<int> frames{0};
  int framesBeforeSleep = -1;
  int shownBeforeSleep = -1;
  int framesAfterWake = -1;
  std::uint32_t drawingsBeforeSleep = 0;  // of the screen shown
};

class StillScreenTest : public GameSession {
 protected:
  // Runs the loop from a fresh screen until it sleeps, then has `wake`
  // happen from another thread, and runs on until `done`.
  void SleepThenWake(const std::function<void()>& wake, std::function<bool()> done) {
    sleepy.frame = frame.get();
    sleepy.clock = &clock;
    sleepy.seam = seam;
    sleepy.done = [this, done] { return sleepy.woken && done(); };
    loop.handler = &sleepy;
    std::atomic<bool> over{false};
    std::thread desktop([&] {
      while (!sleepy.asleep && !over) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      sleepy.woken = true;
      wake();
    });
    const int code = loop.Run();
    over = true;
    desktop.join();
    loop.handler = &driver;
    ASSERT_EQ(code, FrameDriver::kStepDone) << "the loop woke and the wish came true";
  }
  // The window layer answers on its own thread only: asked here, before
  // the desktop's thread starts.
  void SetUp() override {
    GameSession::SetUp();
    windowId = platform::GetSdlWindowId(frame->hwnd);
  }

  void Press(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  SleepyDriver sleepy;
  std::uint32_t windowId = 0;
};

TEST_F(StillScreenTest, SleepsAfterThreeDrawingsWakesForAKey) {
  struct Case {
    const char* screen;
    std::function<void()> show;
    SDL_Scancode key;
    std::function<bool()> acted;
  } cases[] = {
      {"title", [] {}, SDL_SCANCODE_O, [&] { return View().menuScreen == kOptionsScreen; }},
      {"options", [&] { Tap(SDL_SCANCODE_O); }, SDL_SCANCODE_O,
       [&] { return View().menuScreen == kTitleScreen; }},
      {"best scores", [&] { Tap(SDL_SCANCODE_H); }, SDL_SCANCODE_O,
       [&] { return View().menuScreen != kBestScoresScreen; }},
      {"pause",
       [&] {
         Tap(SDL_SCANCODE_S);
         Tap(SDL_SCANCODE_P);
       },
       SDL_SCANCODE_C, [&] { return !Game().paused; }},
      {"game over", [&] { View().SetMenuScreen(kGameOverScreen); }, SDL_SCANCODE_O,
       [&] { return View().menuScreen == kOptionsScreen; }},
  };
  for (Case& c : cases) {
    // Each from the title.
    if (Game().running) {
      if (!Game().paused) Tap(SDL_SCANCODE_P);
      Tap(SDL_SCANCODE_Q);
    }
    View().SetMenuScreen(kTitleScreen);
    Frames(1);
    ASSERT_EQ(View().menuScreen, kTitleScreen) << c.screen;
    c.show();
    sleepy.Reset();
    SleepThenWake([&] { Press(c.key); }, c.acted);
    EXPECT_EQ(sleepy.drawingsBeforeSleep, 3u) << c.screen << " rests after its third drawing";
    EXPECT_EQ(sleepy.frames, sleepy.framesAfterWake) << c.screen << ": no frame ran asleep";
    EXPECT_EQ(sleepy.framesAfterWake, sleepy.framesBeforeSleep + 1)
        << c.screen << ": the key was acted on in the next frame";
  }
}

TEST_F(StillScreenTest, AnActivationChangeOrAModeChangeRedrawsThreeTimes) {
  Frames(5);
  const int shown = seam->FramesShown();
  SleepThenWake(
      [&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
      },
      [&] { return View().menuScreen == kTitleScreenInactive && View().IsStill(); });
  EXPECT_EQ(sleepy.shownBeforeSleep, shown) << "the title had rested already";
  EXPECT_EQ(seam->FramesShown(), shown + 3) << "the inactive title, three times";
  Focus(true);
  Frames(5);

  const int windowed = seam->FramesShown();
  sleepy.Reset();
  SleepThenWake([&] { Press(SDL_SCANCODE_F11, KMOD_LALT); },
                [&] { return !View().windowed && View().IsStill(); });
  // The new full screen is painted besides: a paint shows what was shown.
  EXPECT_EQ(View().staticCount, 3u) << "the title in full screen, drawn three times";
  EXPECT_GE(seam->FramesShown(), windowed + 3);
}

}  // namespace
}  // namespace integration
