// The view as the game builds it, for the flow tests: a frame window with
// the view as its child over the whole client area, the default skin from
// the build folder, a settable clock behind both the tick count and the
// game timer, and the presented frames kept by the display seam.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "game/game_state.h"
#include "game/tick_clock.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/clock/settable_clock.h"
#include "platform/display/display_seam.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"
#include "timer/game_timer.h"
#include "view/morvelan_view.h"

namespace flow_test {

class PlatformTicks final : public TickClock {
 public:
  std::uint32_t Now() const override { return platform::TickCount(); }
};

inline std::uint32_t PixelAt(DDSurface& surface, int x, int y) {
  SDL_Surface* raw = surface.Interface()->Raw();
  const int bytes = raw->format->BytesPerPixel;
  std::uint32_t v = 0;
  std::memcpy(&v, static_cast<const std::uint8_t*>(raw->pixels) + y * raw->pitch + x * bytes,
              static_cast<std::size_t>(bytes));
  return v & 0xFFFFFF;
}

// One pixel (0xRRGGBB) of the last frame the display showed; 0xFFFFFFFF
// outside it or before the first.
inline std::uint32_t ShownAt(const platform::DisplaySeam& seam, int x, int y) {
  const SDL_Surface* shot = seam.LastFrame();
  if (shot == nullptr || x < 0 || y < 0 || x >= shot->w || y >= shot->h) return 0xFFFFFFFF;
  const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

// A new off-screen image filled with one raw colour.
inline std::unique_ptr<DDOffScreenSurface> Solid(CMorvelanView& view, int width, int height,
                                                 std::uint32_t colour) {
  auto surface = NewOffScreenSurface(view.device.get(), width, height);
  if (surface) FillSurface(surface.get(), nullptr, colour);
  return surface;
}

inline void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A sound of `seconds` of silence in `count` buffers, long enough to be
// still playing whenever a test asks; null when the device cannot make it.
inline std::unique_ptr<DSSound> LongSound(DSSoundManager& manager, std::uint32_t count,
                                          int seconds = 8) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvelan-flow-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return nullptr;
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "long.wav";
  const std::uint32_t rate = 22050;
  const std::uint32_t bytes = rate * 2 * static_cast<std::uint32_t>(seconds);
  std::string wav = "RIFF";
  Put32(wav, 36 + bytes);
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put32(wav, 1 | 1u << 16);  // PCM, mono
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put32(wav, 2 | 16u << 16);  // block align 2, 16 bits
  wav += "data";
  Put32(wav, bytes);
  wav.append(bytes, '\0');
  std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
  const std::string path = file.string();
  std::unique_ptr<DSSound> sound;
  manager.CreateSound(&sound, std::wstring(path.begin(), path.end()).c_str(), 0, count,
                      platform::GUID_NULL);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return sound;
}

// Buffers of `sound` playing now.
inline int BuffersPlaying(const DSSound& sound) {
  int n = 0;
  for (std::uint32_t i = 0; i < sound.BufferCount(); ++i) {
    std::uint32_t status = 0;
    if (Succeeded(sound.Buffer(i)->GetStatus(&status)) && (status & 1u)) ++n;
  }
  return n;
}

// While a test runs, the game timer reads the settable clock; with
// `stepMicros` every reading of the counter first moves the clock on, so
// that loops waiting on the clock make progress.
class TimerOnClock {
 public:
  explicit TimerOnClock(platform::SettableClock& clock) {
    clock_ = &clock;
    ResetGameTimerForTesting();
    TimerReadings readings;
    readings.frequency = [](std::int64_t* perSecond) {
      *perSecond = platform::SettableClock::kFrequency;
      return true;
    };
    readings.counter = [] {
      clock_->AdvanceMicroseconds(step_);
      if (onReading_) onReading_();
      return clock_->Counter();
    };
    readings.milliseconds = [] { return clock_->Ticks(); };
    SetTimerReadings(readings);
    SelectGameTimer();
    GameTimer(TimerStart);
  }
  ~TimerOnClock() {
    ResetGameTimerForTesting();
    clock_ = nullptr;
    step_ = 0;
    onReading_ = nullptr;
  }
  TimerOnClock(const TimerOnClock&) = delete;
  TimerOnClock& operator=(const TimerOnClock&) = delete;

  static void StepEveryReading(std::int64_t micros) { step_ = micros; }
  // Runs before every reading of the counter; the tumble reads it once a
  // frame, after the frame before it was presented. Empty to stop.
  static void OnEveryReading(std::function<void()> look) { onReading_ = std::move(look); }

 private:
  static inline platform::SettableClock* clock_ = nullptr;
  static inline std::int64_t step_ = 0;
  static inline std::function<void()> onReading_;
};

class ViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(windows_.Ok());
    platform::WindowCreateInfo frame;
    frame.title = "Morvelan";
    frame.style = platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_VISIBLE;
    frame.x = frame.y = 0;
    frame.width = 800;
    frame.height = 600;
    frame.proc = [](void*, platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                    platform::LPARAM lParam) {
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    };
    frameHandle_ = platform::CreateWindow(frame);
    ASSERT_NE(frameHandle_, nullptr);
    const Rect rect{0, 0, 800, 600};
    ASSERT_NE(view.Create(frameHandle_, &rect, "", CMorvelanView::kWindowStyle), nullptr);
    view.SetDisplaySeam(seam);
    view.executablePath = [] {
      const std::string exe = std::string(MORVELAN_RUNTIME_DIR) + "/morvelan";
      return std::optional<std::wstring>(std::wstring(exe.begin(), exe.end()));
    };
    view.gameState = &game;
    ASSERT_EQ(view.InitWindowed(), S_OK);
    ASSERT_NE(view.workSurface, nullptr);
  }

  int FramesShown() const { return seam->FramesShown(); }

  // A t piece (rotation 0, cells in box rows 1 and 2) over a stack whose
  // top is row 1 under its middle: it rests at -2, its upper cell at row -1.
  void TOverTheStack() {
    for (std::int32_t c = 4; c <= 6; ++c) game.well.At(1, c) = {1, 7};
    for (std::int32_t r = 2; r < WellRows; ++r) game.well.At(r, 5) = {1, 8};
    game.currentKind = PieceKind::T;
    game.rotation = 0;
    game.column = 3;
  }
  // That t piece falling at row -2: it comes to rest sticking out above
  // the well, and its landing ends the game.
  void TStuckAboveTheWell() {
    TOverTheStack();
    game.y = -2.0;
    game.falling = true;
    game.startTick = platform::TickCount();
  }
  std::uint32_t Shown(int x, int y) const { return flow_test::ShownAt(*seam, x, y); }

  platform::SettableClock clock{1000};
  platform::ScopedClockOverride clockOverride{clock};
  TimerOnClock timer{clock};
  PlatformTicks ticks;
  GameState game{ticks};
  platform::WindowSystem windows_;
  platform::HWND frameHandle_ = nullptr;
  std::shared_ptr<platform::DisplaySeam> seam = std::make_shared<platform::DisplaySeam>();
  CMorvelanView view;
};

}  // namespace flow_test
