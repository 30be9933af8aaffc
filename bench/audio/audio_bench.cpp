// What a sound costs: opening its WAV file, loading it into buffers (the
// conversion for the mixer included), and a play request.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/ds_sound_manager.h"
#include "audio/wav_reader.h"
#include "platform/audio/sound_results.h"

namespace {

// Times the sound code against one small WAV file that is written to a temporary directory when a
// benchmark first asks for it. That first request also records the directory in the shared
// BenchDir, and later requests get the same path back. The benchmarks then open, load or play the
// file, and main deletes the recorded directory once they have run.
std::filesystem::path& BenchDir() {
  static std::filesystem::path dir;
  return dir;
}

// Half a second of 8-bit mono at 11,025 Hz: the size of a game effect.
std::wstring EffectFile() {
  static const std::filesystem::path path = [] {
    // mkdtemp overwrites the X's in place, so it needs a writable string, which then holds the
    // real name.
    std::string dir = (std::filesystem::temp_directory_path() / "morvelan-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    BenchDir() = dir;
    const std::filesystem::path file = std::filesystem::path(dir) / "effect.wav";
    // 5512 samples of one byte each, so n is also the data chunk's size in bytes.
    const std::uint32_t n = 11025 / 2;
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    // RIFF numbers are little-endian: 5512 (0x1588) goes out as 88 15 00 00.
    auto put32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
      b.push_back(static_cast<std::uint8_t>(v));
      b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then n, here 5548.
    put32(36 + n);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(11025);
    put32(11025);
    put16(1);
    put16(8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(n);
    for (std::uint32_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(128 + (i % 50)));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return file;
  }();
  const std::string s = path.string();
  return std::wstring(s.begin(), s.end());
}

void BM_WavOpenAndRead(benchmark::State& state) {
  const std::wstring file = EffectFile();
  std::vector<std::uint8_t> data(1 << 16);
  for (auto _ : state) {
    // A new reader each pass keeps its construction and destruction in the measured time.
    WavReader reader;
    reader.Open(file.c_str());
    std::uint32_t read = 0;
    reader.ReadData(data.data(), static_cast<std::uint32_t>(data.size()), &read);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_WavOpenAndRead);

void BM_CreateSound(benchmark::State& state) {
  DSSoundManager manager;
  if (Failed(manager.InitDevice(&manager, DSSCL_PRIORITY, 2, 22050, 16))) {
    state.SkipWithError("no audio output");
    return;
  }
  const std::wstring file = EffectFile();
  const auto count = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    // Declared inside the loop, so destroying the sound is timed along with creating it.
    std::unique_ptr<DSSound> sound;
    manager.CreateSound(&sound, file.c_str(), 0, count, platform::GUID_NULL);
    benchmark::DoNotOptimize(sound.get());
  }
}
BENCHMARK(BM_CreateSound)->Arg(1)->Arg(10);

// Every buffer busy: the request looks at all of them, then picks one.
void BM_PlayWhileAllBusy(benchmark::State& state) {
  DSSoundManager manager;
  std::unique_ptr<DSSound> sound;
  if (Failed(manager.InitDevice(&manager, DSSCL_PRIORITY, 2, 22050, 16)) ||
      Failed(manager.CreateSound(&sound, EffectFile().c_str(), 0, 10, platform::GUID_NULL))) {
    state.SkipWithError("no audio output");
    return;
  }
  for (int i = 0; i < 10; ++i) sound->Play();
  for (auto _ : state) benchmark::DoNotOptimize(sound->Play());
}
BENCHMARK(BM_PlayWhileAllBusy);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // Empty when the benchmarks chosen on the command line never asked for the file.
  if (!BenchDir().empty()) std::filesystem::remove_all(BenchDir(), ignored);
  return 0;
}
