// A whole game, headless: the framework module, the real game loop and the
// main frame with the built skin and sounds, SDL's dummy drivers, the
// settable clock, key presses pushed as SDL events, and the frames the
// display showed read back through its seam.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/game_loop.h"
#include "app/main_frame.h"
#include "app/platform_clocks.h"
#include "framework/app_module.h"
#include "gfx/locked_pixels.h"
#include "platform/clock/settable_clock.h"
#include "platform/display/display_seam.h"
#include "platform/paths/wide_text.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "support/surface_pixels.h"
#include "timer/game_timer.h"

namespace integration {

inline std::optional<std::wstring> BuiltExecutable() {
  return platform::ToWide(MORVELAN_RUNTIME_DIR "/morvelan");
}

// Stands between the loop and the frame: moves the clock on before each
// frame and ends Run once the frames asked for have run.
class FrameDriver : public CGameHandler {
 public:
  static constexpr int kStepDone = 42;

  // A driven loop runs the frames it was asked for: a rested still screen
  // would otherwise sleep until a message that nobody sends (the sleep has
  // tests of its own, still_screen_test.cpp).
  std::int32_t WantsToWait() override { return 0; }
  void WaitForFrame() override { frame->WaitForFrame(); }
  HRESULT RunFrame() override {
    clock->AdvanceMilliseconds(msPerFrame);
    const HRESULT hr = frame->RunFrame();
    if (--remaining <= 0) platform::PostQuitMessage(kStepDone);
    return hr;
  }

  CMainFrame* frame = nullptr;
  platform::SettableClock* clock = nullptr;
  std::int64_t msPerFrame = 16;
  int remaining = 0;
};

// While it lives, every reading of the game clock first runs `look`.
class LookAtEveryReading {
 public:
  explicit LookAtEveryReading(std::function<void()> look) {
    look_ = std::move(look);
    SetTimerReadings({[](std::int64_t* perSecond) {
                        *perSecond = platform::PerformanceFrequency();
                        return true;
                      },
                      [] {
                        if (look_) look_();
                        return platform::PerformanceCounter();
                      },
                      nullptr});
  }
  ~LookAtEveryReading() {
    UsePlatformTimerReadings();
    look_ = nullptr;
  }
  LookAtEveryReading(const LookAtEveryReading&) = delete;
  LookAtEveryReading& operator=(const LookAtEveryReading&) = delete;

 private:
  static inline std::function<void()> look_;
};

class GameSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AppModule().Init(), S_OK) << SDL_GetError();
    ASSERT_TRUE(AppModule().AddMessageLoop(&loop));
    UsePlatformTimerReadings();
    SelectGameTimer();
    GameTimer(TimerStart);
    frame = std::make_unique<CMainFrame>();
    frame->view.executablePath = &BuiltExecutable;
    frame->view.SetDisplaySeam(seam);
    BeforeWindow();
    ASSERT_NE(frame->CreateMainWindow(), nullptr);
    ASSERT_EQ(loop.handler, frame.get());
    driver.frame = frame.get();
    driver.clock = &clock;
    loop.handler = &driver;
    // The dummy driver activates nothing: the desktop's focus, by hand.
    Focus(true);
  }
  void TearDown() override {
    StopTicker();
    frame.reset();
    AppModule().RemoveMessageLoop();
    AppModule().Term();
  }

  // What a session sets up before the frame's window is made (its options).
  virtual void BeforeWindow() {}

  // Runs the loop for `count` frames; FrameDriver::kStepDone, or the exit
  // code of WM_QUIT when the window went first.
  int Frames(int count) {
    driver.remaining = count;
    return loop.Run();
  }
  // Frames until `done` holds; false when it never did within `limit`.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (Frames(1) != FrameDriver::kStepDone) return done();
    }
    return done();
  }

  void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform::GetSdlWindowId(frame->hwnd);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Frames(1);
  }
  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = platform::GetSdlWindowId(frame->hwnd);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
  }
  // A press and its release, seen by one frame.
  void Tap(SDL_Scancode scancode) {
    Key(scancode, true);
    Key(scancode, false);
    Frames(1);
  }

  // The game-over tumble runs its own frames inside one frame: while it
  // may run, the clock moves on by itself.
  void StartTicker() {
    ticking = true;
    ticker = std::thread([this] {
      while (ticking) {
        clock.AdvanceMilliseconds(1);
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  void StopTicker() {
    ticking = false;
    if (ticker.joinable()) ticker.join();
  }

  GameState& Game() { return frame->gameState; }
  CMorvelanView& View() { return frame->view; }

  // Pixels (RGB) of the last frame shown, and of the view's own images.
  std::uint32_t Shown(int x, int y) const { return test_support::ShownAt(*seam, x, y); }
  static std::uint32_t ImagePixel(DDSurface* image, int x, int y) {
    LockedPixels pixels;
    InitLockedPixels(pixels);
    if (image == nullptr || !LockSurface(image, pixels)) return 0xFFFFFFFF;
    std::uint32_t value = 0xFFFFFFFF;
    if (pixels.bitsPerPixel == 32) {
      value = reinterpret_cast<const std::uint32_t*>(pixels.bits + y * pixels.pitch)[x] & 0xFFFFFF;
    }
    UnlockSurface(image);
    return value;
  }
  // The middle of a well cell on the screen.
  int CellX(int column) const { return frame->view.boardRect.left + 20 * column + 10; }
  int CellY(int row) const { return frame->view.boardRect.top + 20 * row + 10; }
  std::uint32_t ShownCell(int column, int row) const { return Shown(CellX(column), CellY(row)); }
  std::uint32_t BackgroundAt(int column, int row) {
    return ImagePixel(frame->view.backgroundImage.get(), CellX(column), CellY(row));
  }
  std::uint32_t BlockColour(PieceKind kind) {
    return ImagePixel(frame->view.blockImages[KindIndex(kind)].get(), 10, 10);
  }

  // The piece in play, put where the test wants it.
  void PlacePiece(PieceKind kind, std::int32_t column, double y) {
    Game().currentKind = kind;
    Game().rotation = 0;
    Game().column = column;
    Game().y = y;
    Game().startTick = platform::TickCount();
    Game().falling = true;
  }
  // Every row full but for column 9 (nothing clears, nothing fits) and a
  // block resting above the well: its landing ends the game.
  void StuckAboveTheWell() {
    for (int row = 0; row < WellRows; ++row) {
      for (int column = 0; column < WellColumns - 1; ++column) {
        FillCell(column, row, CellKindOf(PieceKind::Z));
      }
    }
    PlacePiece(PieceKind::Block, 3, -3.0);
  }

  // One cell of the well, as a piece of its own, to be drawn next frame.
  void FillCell(std::int32_t column, std::int32_t row, CellKind kind) {
    Well& well = Game().well;
    well.cells[row * WellColumns + column] = WellCell{kind, well.nextPieceId++};
    well.rowChanged[row] = 1;
  }

  // The game ended as StuckAboveTheWell sets it up, tumble and all. True
  // once the game-over screen shows.
  bool EndTheGame() {
    StuckAboveTheWell();
    Frames(1);
    StartTicker();
    const bool ended = FramesUntil([&] { return !Game().running; }, 200);
    StopTicker();
    return ended && frame->view.menuScreen == kGameOverScreen;
  }

  platform::SettableClock clock{50000};
  platform::ScopedClockOverride clockOverride{clock};
  std::shared_ptr<platform::DisplaySeam> seam = std::make_shared<platform::DisplaySeam>();
  CGameLoop loop;
  FrameDriver driver;
  std::unique_ptr<CMainFrame> frame;
  std::atomic<bool> ticking{false};
  std::thread ticker;
};

}  // namespace integration
