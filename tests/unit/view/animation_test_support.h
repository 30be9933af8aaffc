// Shared by the animation tests: a game clock the test sets, pixel access,
// and real sound effects (on SDL's dummy audio driver) whose buffers show
// whether they were played.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/audio/sound_results.h"
#include "platform/video/surface.h"
#include "timer/game_timer.h"

namespace anim_test {

// GameTimer reads `Now` while a ManualGameTimer lives.
class ManualGameTimer {
 public:
  ManualGameTimer() : saved_(GameTimer) {
    now_ = 0.0;
    GameTimer = &Read;
  }
  ~ManualGameTimer() { GameTimer = saved_; }
  ManualGameTimer(const ManualGameTimer&) = delete;
  ManualGameTimer& operator=(const ManualGameTimer&) = delete;

  static void Set(double seconds) { now_ = seconds; }
  static double Now() { return now_; }

 private:
  static double Read(TimerCommand command) { return command == TimerNow ? now_ : 0.0; }
  static inline double now_ = 0.0;
  GameTimerFunction saved_;
};

inline std::uint32_t PixelAt(const DDSurface& s, int x, int y) {
  SDL_Surface* raw = s.Interface()->Raw();
  const int b = raw->format->BytesPerPixel;
  std::uint32_t v = 0;
  std::memcpy(&v, static_cast<const std::uint8_t*>(raw->pixels) + y * raw->pitch + x * b,
              static_cast<std::size_t>(b));
  return v & 0xFFFFFF;
}

inline std::unique_ptr<DDOffScreenSurface> Filled(platform::VideoDevice* device, int w, int h,
                                                  std::uint32_t colour) {
  auto s = NewOffScreenSurface(device, w, h);
  if (s) FillSurface(s.get(), nullptr, colour);
  return s;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvelan-anim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sounds long enough (two seconds) to be still playing when a test looks.
class TestSounds {
 public:
  TestSounds() { manager_.InitDevice(this, DSSCL_PRIORITY, 2, 22050, 16); }

  // Null when the audio device could not be opened.
  std::unique_ptr<DSSound> Make(std::uint32_t buffers) {
    const auto path = dir_.Path() / ("s" + std::to_string(count_++) + ".wav");
    WriteWav(path);
    const std::string narrow = path.string();
    const std::wstring wide(narrow.begin(), narrow.end());
    std::unique_ptr<DSSound> sound;
    manager_.CreateSound(&sound, wide.c_str(), 0, buffers, platform::GUID_NULL);
    return sound;
  }

  // How many of the sound's buffers are playing: how often it was played.
  static int Playing(const DSSound& sound) {
    int n = 0;
    for (std::uint32_t i = 0; i < sound.BufferCount(); ++i) {
      std::uint32_t status = 0;
      if (sound.Buffer(i) && Succeeded(sound.Buffer(i)->GetStatus(&status)) &&
          (status & DSBSTATUS_PLAYING))
        ++n;
    }
    return n;
  }

 private:
  static void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  static void WriteWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050, samples = rate * 2, data = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // block align
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (std::uint32_t i = 0; i < samples; ++i) Put(out, (i * 37) % 2000 + 100, 2);
  }

  TempDir dir_;
  DSSoundManager manager_;
  int count_ = 0;
};

}  // namespace anim_test
