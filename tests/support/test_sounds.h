// Real sound effects for tests (on SDL's dummy audio driver), long enough
// to be still playing when a test looks, whose buffers show whether and
// how often they were played.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "platform/audio/sound_results.h"

namespace test_support {

// A RIFF WAVE file of `seconds` of 16-bit mono PCM at 22050 Hz: silence,
// or with `tone` a quiet sawtooth.
inline std::string WavBytes(int seconds, bool tone) {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(seconds);
  const std::uint32_t bytes = samples * 2;
  std::string wav;
  const auto put = [&wav](std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  wav += "RIFF";
  put(36 + bytes, 4);
  wav += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);  // bytes per second
  put(2, 2);         // block align
  put(16, 2);
  wav += "data";
  put(bytes, 4);
  for (std::uint32_t i = 0; i < samples; ++i) put(tone ? (i * 37) % 2000 + 100 : 0, 2);
  return wav;
}

// A sound of `count` buffers made by `manager` from such a file (written
// into a temporary folder and removed again); null when the device cannot
// make it.
inline std::unique_ptr<DSSound> MakeSound(DSSoundManager& manager, std::uint32_t count, int seconds,
                                          bool tone) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvelan-sound-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return nullptr;
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "sound.wav";
  const std::string wav = WavBytes(seconds, tone);
  std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
  const std::string path = file.string();
  std::unique_ptr<DSSound> sound;
  manager.CreateSound(&sound, std::wstring(path.begin(), path.end()).c_str(), 0, count,
                      platform::GUID_NULL);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return sound;
}

// Eight seconds of silence in `count` buffers: still playing whenever a
// test asks.
inline std::unique_ptr<DSSound> LongSound(DSSoundManager& manager, std::uint32_t count) {
  return MakeSound(manager, count, 8, false);
}

// How many of the sound's buffers are playing: how often it was played.
inline int BuffersPlaying(const DSSound& sound) {
  int n = 0;
  for (std::uint32_t i = 0; i < sound.BufferCount(); ++i) {
    std::uint32_t status = 0;
    if (sound.Buffer(i) && Succeeded(sound.Buffer(i)->GetStatus(&status)) &&
        (status & DSBSTATUS_PLAYING)) {
      ++n;
    }
  }
  return n;
}

// Two-second sounds from a sound manager of their own.
class TestSounds {
 public:
  TestSounds() { manager_.InitDevice(this, DSSCL_PRIORITY, 2, 22050, 16); }

  // Null when the audio device could not be opened.
  std::unique_ptr<DSSound> Make(std::uint32_t buffers) {
    return MakeSound(manager_, buffers, 2, true);
  }
  static int Playing(const DSSound& sound) { return BuffersPlaying(sound); }

 private:
  DSSoundManager manager_;
};

}  // namespace test_support
