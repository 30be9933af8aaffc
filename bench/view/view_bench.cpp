// Scenes of the real view, headless (SDL's dummy video driver, the window
// surface the display copies to on a software GL): one UpdateFrame each,
// with the built skin, on a clock the scene moves 16 ms a frame. Each is
// printed with its ratio to memcpy of the bytes its frame must move
// ("x_memcpy"): a whole 800 x 600 picture for the frames, the whole window
// for the frames of a window made larger (the picture scaled to it, by a
// whole multiple or smoothly), the image for the copies of the skin's
// 24-bit bitmaps.
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy view_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform_clocks.h"
#include "game/game_state.h"
#include "game/tick_clock.h"
#include "gfx/bitmap_loader.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/clock/settable_clock.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"
#include "timer/game_timer.h"
#include "view/animation.h"
#include "view/morvelan_view.h"
#include "view/tumble.h"

namespace {

// Nanoseconds memcpy takes for `bytes`, measured once per size.
double MemcpyNs(std::size_t bytes) {
  static std::map<std::size_t, double> known;
  if (auto it = known.find(bytes); it != known.end()) return it->second;
  std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    const int n = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / n);
  }
  return known[bytes] = best;
}

// Adds up the time of what it wraps: the part of an iteration that is the
// frame, without the scene's setting up.
class Stopwatch {
 public:
  template <typename Work>
  void Time(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    total_ += std::chrono::steady_clock::now() - start;
  }
  double Ns() const { return total_.count(); }

 private:
  std::chrono::duration<double, std::nano> total_{0};
};

// Time per iteration over memcpy of `bytes`.
void RatioToMemcpy(benchmark::State& state, const Stopwatch& watch, std::size_t bytes) {
  if (state.iterations() == 0) return;
  state.counters["x_memcpy"] =
      watch.Ns() / static_cast<double>(state.iterations()) / MemcpyNs(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

constexpr std::size_t kFrameBytes = 800 * 600 * 4;

class Ticks final : public TickClock {
 public:
  std::uint32_t Now() const override { return platform::TickCount(); }
};

// The view as the game builds it: a frame window with the view over its
// client area, the skin beside the built game, the settable clock behind
// the tick count and the game timer.
struct Scene {
  Scene() {
    UsePlatformTimerReadings();
    SelectGameTimer();
    GameTimer(TimerStart);
    platform::WindowCreateInfo info;
    info.title = "Morvelan";
    info.style = platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_VISIBLE;
    info.x = info.y = 0;
    info.width = 800;
    info.height = 600;
    info.proc = [](void*, platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                   platform::LPARAM lParam) {
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    };
    frame = platform::CreateWindow(info);
    const Rect rect{0, 0, 800, 600};
    view.Create(frame, &rect, "", CMorvelanView::kWindowStyle);
    view.executablePath = [] {
      const std::string exe = std::string(MORVELAN_RUNTIME_DIR) + "/morvelan";
      return std::optional<std::wstring>(std::wstring(exe.begin(), exe.end()));
    };
    view.gameState = &game;
    ok = windows.Ok() && Succeeded(view.InitWindowed()) && view.workSurface;
  }

  // A game under way: rows 10 to 19 filled but for one hole each.
  void HalfFilledGame() {
    view.StartNewGame();
    for (int row = 10; row < WellRows; ++row) {
      for (int column = 0; column < WellColumns; ++column) {
        if (column == (row * 3) % WellColumns) continue;
        game.well.cells[row * WellColumns + column] =
            WellCell{static_cast<CellKind>(1 + (row + column) % 7), game.well.nextPieceId++};
      }
      game.well.rowChanged[row] = 1;
    }
    view.animations.clear();
  }
  void Falling(PieceKind kind, std::int32_t column, std::int32_t rotation, double y) {
    game.currentKind = kind;
    game.column = column;
    game.rotation = rotation;
    game.y = y;
    game.startTick = platform::TickCount();
    game.falling = true;
    view.lockTick = 0;
  }
  // The piece at rest, 10 ms short of its landing: the next step (16 ms
  // on) lands it.
  void Resting(PieceKind kind, std::int32_t column, std::int32_t rotation) {
    Falling(kind, column, rotation, 0);
    game.y = game.LandingRow();
    game.falling = false;
    view.lockTick = platform::TickCount() - 490;
  }
  void Step() {
    clock.AdvanceMilliseconds(16);
    view.UpdateFrame();
  }
  void WindowSize(int width, int height) {
    platform::SetWindowPos(frame, nullptr, 0, 0, width, height,
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER);
  }

  platform::SettableClock clock{1000};
  platform::ScopedClockOverride clockOverride{clock};
  platform::WindowSystem windows;
  Ticks ticks;
  GameState game{ticks};
  platform::HWND frame = nullptr;
  CMorvelanView view;
  bool ok = false;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

bool Ready(benchmark::State& state) {
  if (TheScene().ok) return true;
  state.SkipWithError("the view could not be built (skin, SDL dummy driver?)");
  return false;
}

void PlaySteady(benchmark::State& state, std::size_t bytes) {
  Scene& s = TheScene();
  s.HalfFilledGame();
  s.Falling(PieceKind::T, 3, 0, 0.0);
  s.Step();
  Stopwatch watch;
  for (auto _ : state) {
    if (s.game.CurrentY() > 5.0) s.Falling(PieceKind::T, 3, 0, 0.0);
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, bytes);
}
void BM_PlaySteady(benchmark::State& state) {
  if (Ready(state)) PlaySteady(state, kFrameBytes);
}

// For one scene, a window of state.range(0) x state.range(1), as the
// player may make it: 1600 x 1200 doubles the picture, 1200 x 900 scales
// it smoothly. The view's picture stays 800 x 600.
class ScaledWindow {
 public:
  explicit ScaledWindow(const benchmark::State& state)
      : width_(static_cast<int>(state.range(0))), height_(static_cast<int>(state.range(1))) {
    TheScene().WindowSize(width_, height_);
  }
  ~ScaledWindow() { TheScene().WindowSize(800, 600); }
  ScaledWindow(const ScaledWindow&) = delete;
  ScaledWindow& operator=(const ScaledWindow&) = delete;
  // What the ratio to memcpy is taken of: the whole window.
  std::size_t Bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }

 private:
  int width_;
  int height_;
};

void BM_PlayScaled(benchmark::State& state) {
  if (!Ready(state)) return;
  const ScaledWindow window(state);
  PlaySteady(state, window.Bytes());
}

// A piece at rest that the next step lands, completing `rows` rows (0 or
// 4), after a frame of its rest has composed the well.
void SetUpLanding(Scene& s, int rows) {
  s.HalfFilledGame();
  // Column 0 is open down to the floor: the four lowest rows have their
  // one hole there, the others one more elsewhere.
  for (int row = 10; row < WellRows; ++row) {
    for (int column = 0; column < WellColumns; ++column) {
      const bool hole = column == 0 || (row < WellRows - 4 && column == 1 + row % 9);
      WellCell& cell = s.game.well.cells[row * WellColumns + column];
      cell = hole ? WellCell{} : WellCell{static_cast<CellKind>(1 + (row + column) % 7), 1};
    }
  }
  if (rows == 4) {
    s.Resting(PieceKind::Line, -1, 1);  // upright in column 0, rows 16 to 19
  } else {
    s.Resting(PieceKind::Block, 4, 0);
  }
  s.view.RenderWellRows(true);
  s.view.UpdateFrame();
}

void Landing(benchmark::State& state, int rows, std::size_t bytes = kFrameBytes) {
  Scene& s = TheScene();
  Stopwatch watch;
  for (auto _ : state) {
    SetUpLanding(s, rows);
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, bytes);
}
void BM_Landing(benchmark::State& state) {
  if (Ready(state)) Landing(state, 0);
}
void BM_LandingScaled(benchmark::State& state) {
  if (!Ready(state)) return;
  const ScaledWindow window(state);
  Landing(state, 0, window.Bytes());
}
void BM_FourRowClear(benchmark::State& state) {
  if (Ready(state)) Landing(state, 4);
}

// The frame after a landing without a clear: the glides begin, the well
// image shows the piece.
void BM_AfterLanding(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene& s = TheScene();
  Stopwatch watch;
  for (auto _ : state) {
    SetUpLanding(s, 0);
    s.Step();
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, kFrameBytes);
}

// The frames of the clear that follow: rows exploding, bands falling.
void BM_FourRowClearAnimation(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene& s = TheScene();
  Stopwatch watch;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 40 == 0) {
      SetUpLanding(s, 4);
      s.Step();
    }
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, kFrameBytes);
}

// Three rows holding square cells fade together; the frames of the fade.
void BM_ThreeSquareFade(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene& s = TheScene();
  Stopwatch watch;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 50 == 0) {
      s.HalfFilledGame();
      for (int row = 17; row < WellRows; ++row) {
        for (int column = 0; column < WellColumns; ++column) {
          s.game.well.cells[row * WellColumns + column] =
              WellCell{column < 8 ? PureSquare : CellKind{2}, 7};
        }
        s.game.well.completedRows.insert(row);
      }
      s.game.currentKind = PieceKind::None;
      s.view.RenderWellRows(true);
      s.view.LandPiece();
    }
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, kFrameBytes);
}

// One frame of the game-over tumble: the still picture, the strips, present.
void BM_TumbleFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene& s = TheScene();
  s.HalfFilledGame();
  s.view.RenderWellRows(true);
  GameOverTumble tumble;
  tumble.CutStrips(s.view.device.get(), s.view.wellSurface.get(), &s.view.animationSurfaces);
  RuleDraw draw;
  tumble.Shuffle(draw);
  Stopwatch watch;
  for (auto _ : state) {
    watch.Time([&] {
      BltFastSurface(s.view.back.get(), 0, 0, s.view.workSurface.get(), nullptr,
                     platform::DDBLTFAST_WAIT);
      tumble.DrawFrame(s.view.back.get(), s.view.boardRect, 0.3, nullptr);
      s.view.Present();
    });
  }
  RatioToMemcpy(state, watch, kFrameBytes);
}

// A still screen drawn (the title, as after each change), and one at rest.
void StillScreenDrawn(benchmark::State& state, std::size_t bytes) {
  Scene& s = TheScene();
  s.view.StopGame(nullptr);
  Stopwatch watch;
  for (auto _ : state) {
    s.view.staticCount = 0;
    watch.Time([&] { s.Step(); });
  }
  RatioToMemcpy(state, watch, bytes);
}
void BM_StillScreenDrawn(benchmark::State& state) {
  if (Ready(state)) StillScreenDrawn(state, kFrameBytes);
}
void BM_StillScreenDrawnScaled(benchmark::State& state) {
  if (!Ready(state)) return;
  const ScaledWindow window(state);
  StillScreenDrawn(state, window.Bytes());
}
void BM_StillScreenAtRest(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene& s = TheScene();
  s.view.StopGame(nullptr);
  for (int i = 0; i < 3; ++i) s.Step();
  Stopwatch watch;
  for (auto _ : state) watch.Time([&] { s.Step(); });
  RatioToMemcpy(state, watch, kFrameBytes);
}

// The skin's own 24-bit bitmaps at the display's depth (32, or 24 for the
// full-screen mode that falls back to it), opaque and keyed onto a screen.
void SkinCopy(benchmark::State& state, const char* file, bool keyed) {
  const auto format =
      state.range(0) == 24 ? platform::PixelFormat::Rgb888 : platform::PixelFormat::Xrgb8888;
  auto device = platform::VideoDevice::Create(format);
  const std::string path = std::string(MORVELAN_RUNTIME_DIR) + "/Skin/" + file;
  auto image = LoadBitmapSurface(device.get(), std::wstring(path.begin(), path.end()));
  auto screen = NewOffScreenSurface(device.get(), 800, 600);
  if (!image || !screen) {
    state.SkipWithError("no skin bitmap");
    return;
  }
  const platform::ColorKey green{0x00FF00, 0x00FF00};
  image->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &green);
  const std::uint32_t flags =
      platform::DDBLTFAST_WAIT | (keyed ? platform::DDBLTFAST_SRCCOLORKEY : 0u);
  Stopwatch watch;
  for (auto _ : state) {
    watch.Time([&] {
      BltFastSurface(screen.get(), 0, 0, image.get(), nullptr, flags);
      benchmark::ClobberMemory();
    });
  }
  RatioToMemcpy(
      state, watch,
      static_cast<std::size_t>(image->Desc().width) * image->Desc().height * (state.range(0) / 8));
}
void BM_SkinKeyedCopy_Start(benchmark::State& state) {
  SkinCopy(state, "start.bmp", true);
}
void BM_SkinKeyedCopy_Pause(benchmark::State& state) {
  SkinCopy(state, "pause.bmp", true);
}
void BM_SkinOpaqueCopy_Background(benchmark::State& state) {
  SkinCopy(state, "background.bmp", false);
}
void BM_SkinOpaqueCopy_Block(benchmark::State& state) {
  SkinCopy(state, "t.bmp", false);
}

}  // namespace

BENCHMARK(BM_PlaySteady);
BENCHMARK(BM_Landing);
BENCHMARK(BM_FourRowClear);
BENCHMARK(BM_AfterLanding);
BENCHMARK(BM_FourRowClearAnimation);
BENCHMARK(BM_ThreeSquareFade);
BENCHMARK(BM_TumbleFrame);
BENCHMARK(BM_StillScreenDrawn);
BENCHMARK(BM_StillScreenAtRest);
BENCHMARK(BM_PlayScaled)->Args({1600, 1200})->Args({1200, 900});
BENCHMARK(BM_LandingScaled)->Args({1600, 1200})->Args({1200, 900});
BENCHMARK(BM_StillScreenDrawnScaled)->Args({1600, 1200})->Args({1200, 900});
BENCHMARK(BM_SkinKeyedCopy_Start)->Arg(32)->Arg(24);
BENCHMARK(BM_SkinKeyedCopy_Pause)->Arg(32)->Arg(24);
BENCHMARK(BM_SkinOpaqueCopy_Background)->Arg(32)->Arg(24);
BENCHMARK(BM_SkinOpaqueCopy_Block)->Arg(32)->Arg(24);

int main(int argc, char** argv) {
  // Headless unless told otherwise: the scenes need no screen.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
