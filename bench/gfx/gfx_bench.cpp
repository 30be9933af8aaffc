// What a play frame asks of the surface store, each beside memcpy of the
// same bytes: the full-screen copy to the back buffer, a keyed well-sized
// copy (vector and plain loops) and a constant-alpha row blend.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/locked_pixels.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/pixel_kernels.h"

namespace {

// Measures surface copies and blends at two depths, with plain memory copies as the yardstick. The
// benchmark argument is the depth in bits: it selects the pixel format here, and divided by 8 it
// gives the bytes per pixel for the throughput figures. Each surface benchmark builds its device
// and surfaces before the timed loop, so only the pixel work is measured. The scalar blend takes
// no argument and works on plain byte arrays.
platform::PixelFormat FormatOf(const benchmark::State& state) {
  return state.range(0) == 24 ? platform::PixelFormat::Rgb888 : platform::PixelFormat::Xrgb8888;
}

void Scribble(DDSurface* s) {
  auto* raw = s->Interface()->Raw();
  auto* p = static_cast<std::uint8_t*>(raw->pixels);
  // Covers row padding too, since it runs over pitch times height. The step 131 is odd, so the low
  // byte takes 256 different values before it repeats: 7, 138, 13 and so on.
  for (int i = 0; i < raw->pitch * raw->h; ++i) p[i] = static_cast<std::uint8_t>(i * 131 + 7);
}

void Memcpy(benchmark::State& state, std::size_t bytes) {
  // Filling both buffers writes to their pages before timing starts, so first-touch page faults
  // stay out of the loop.
  std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FullCopy(benchmark::State& state) {
  auto device = platform::VideoDevice::Create(FormatOf(state));
  auto work = NewOffScreenSurface(device.get(), 800, 600);
  auto back = NewOffScreenSurface(device.get(), 800, 600);
  Scribble(work.get());
  const Rect all{0, 0, 800, 600};
  for (auto _ : state) {
    BltFastSurface(back.get(), 0, 0, work.get(), &all, platform::DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * (state.range(0) / 8));
}
void BM_FullCopyMemcpy(benchmark::State& state) {
  Memcpy(state, 800u * 600u * static_cast<std::size_t>(state.range(0) / 8));
}

// The well image, half of it empty (the key), as in a game under way, and
// the screen it is copied onto.
struct KeyedWell {
  explicit KeyedWell(const benchmark::State& state)
      : device(platform::VideoDevice::Create(FormatOf(state))),
        well(NewOffScreenSurface(device.get(), 200, 400)),
        work(NewOffScreenSurface(device.get(), 800, 600)) {
    Scribble(well.get());
    const Rect top{0, 0, 200, 200};
    // Must follow Scribble, which would overwrite it. The upper 200 of 400 rows become the key;
    // below them no pixel is black, because the pattern holds a zero byte only once in 256.
    FillSurface(well.get(), &top, 0);
    const platform::ColorKey black{0, 0};
    well->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &black);
  }
  // Declared first because members are initialised in this order and both surfaces are created
  // from the device; it is also released last.
  std::shared_ptr<platform::VideoDevice> device;
  std::unique_ptr<DDOffScreenSurface> well;
  std::unique_ptr<DDOffScreenSurface> work;
};

void BM_KeyedCopy(benchmark::State& state) {
  KeyedWell w(state);
  for (auto _ : state) {
    BltFastSurface(w.work.get(), 300, 100, w.well.get(), nullptr,
                   platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  // Counts the skipped key pixels as well, so the rate compares directly with a memcpy of the full
  // 200 x 400 image.
  state.SetBytesProcessed(state.iterations() * 200 * 400 * (state.range(0) / 8));
}
// The same copy through the plain loops: a vector path stays only while
// it beats this.
void BM_KeyedCopyPlain(benchmark::State& state) {
  KeyedWell w(state);
  SDL_Surface* from = w.well->Interface()->Raw();
  SDL_Surface* to = w.work->Interface()->Raw();
  const int bytes = static_cast<int>(state.range(0) / 8);
  for (auto _ : state) {
    // The target starts at row 100, column 300, the same place as in BM_KeyedCopy; at 32 bits that
    // is 1200 bytes into the row.
    platform::CopyPixelsKeyedPlain(
        {static_cast<std::uint8_t*>(to->pixels) + 100 * to->pitch + 300 * bytes, to->pitch},
        {static_cast<const std::uint8_t*>(from->pixels), from->pitch}, 200, 400, bytes, 0,
        platform::ColourMask(FormatOf(state)));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 200 * 400 * bytes);
}

void BM_KeyedCopyMemcpy(benchmark::State& state) {
  Memcpy(state, 200u * 400u * static_cast<std::size_t>(state.range(0) / 8));
}

void BM_Blend(benchmark::State& state) {
  auto device = platform::VideoDevice::Create(FormatOf(state));
  auto band = NewOffScreenSurface(device.get(), 200, 20);
  auto scratch = NewOffScreenSurface(device.get(), 200, 20);
  Scribble(band.get());
  Scribble(scratch.get());
  // Locking and unlocking are part of the timed work. The scratch surface is not reset, so each
  // pass blends onto the previous result.
  for (auto _ : state) {
    LockedPixels p;
    InitLockedPixels(p);
    LockSurface(scratch.get(), p);
    AlphaBlendSurface(p, 0, 0, band.get(), 0, 0, 200, 20, 0x7F0000);
    UnlockSurface(scratch.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 200 * 20 * (state.range(0) / 8));
}
void BM_BlendMemcpy(benchmark::State& state) {
  Memcpy(state, 200u * 20u * static_cast<std::size_t>(state.range(0) / 8));
}

// The exact formula as a plain loop, for the speed-up of the word loop.
void BM_BlendScalarReference(benchmark::State& state) {
  // 16,000 bytes, as many as the 200 x 20 band holds at 32 bits, so this compares with the 32-bit
  // blend.
  std::vector<std::uint8_t> s(200 * 20 * 4, 200), d(200 * 20 * 4, 100);
  const std::uint32_t a = 127;
  for (auto _ : state) {
    // Adding 127 before dividing by 255 rounds to the nearest value. From 200 over 100 the first
    // pass gives 38327 / 255 = 150, and the next, starting from 150, gives 175.
    for (std::size_t i = 0; i < d.size(); ++i)
      d[i] = static_cast<std::uint8_t>((s[i] * a + d[i] * (255 - a) + 127) / 255);
    benchmark::DoNotOptimize(d.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.size()));
}

}  // namespace

BENCHMARK(BM_FullCopy)->Arg(32)->Arg(24);
BENCHMARK(BM_FullCopyMemcpy)->Arg(32)->Arg(24);
BENCHMARK(BM_KeyedCopy)->Arg(32)->Arg(24);
BENCHMARK(BM_KeyedCopyPlain)->Arg(32)->Arg(24);
BENCHMARK(BM_KeyedCopyMemcpy)->Arg(32)->Arg(24);
BENCHMARK(BM_Blend)->Arg(32)->Arg(24);
BENCHMARK(BM_BlendMemcpy)->Arg(32)->Arg(24);
BENCHMARK(BM_BlendScalarReference);

BENCHMARK_MAIN();
