// SDL's disk audio driver for the audio tests: everything mixed lands, in
// real time, in a raw file that the test reads back.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"

namespace audio_test {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Polls `done` every few milliseconds for at most `limit`.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The output is 16-bit stereo: the format the game opens the device at.
class DiskAudio {
 public:
  DiskAudio()
      : file_(dir_.File("mixed.raw")),
        driver_("SDL_AUDIODRIVER", "disk"),
        output_("SDL_DISKAUDIOFILE", file_.string()) {}

  const TempDir& Dir() const { return dir_; }

  std::uintmax_t Bytes() const {
    std::error_code ec;
    const auto n = std::filesystem::file_size(file_, ec);
    return ec ? 0 : n;
  }

  // Waits until the device has written `bytes` more than it has now, so
  // that what was mixed before this call is in the file.
  bool Flush(std::uintmax_t bytes = 8 * 1024) const {
    const std::uintmax_t target = Bytes() + bytes;
    return WaitFor([&] { return Bytes() >= target; });
  }

  // Left channel samples (the tests play mono sounds: both sides match).
  std::vector<std::int16_t> Left() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
      left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                               static_cast<std::uint8_t>(raw[i + 1]) << 8));
      const auto right = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i + 2]) |
                                                   static_cast<std::uint8_t>(raw[i + 3]) << 8);
      if (right != left.back()) mismatchedSides_ = true;
    }
    return left;
  }
  bool SidesDiffered() const { return mismatchedSides_; }

  // Right channel samples, for sounds whose sides differ.
  std::vector<std::int16_t> Right() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> right;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
      right.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i + 2]) |
                                                static_cast<std::uint8_t>(raw[i + 3]) << 8));
    }
    return right;
  }

 private:
  TempDir dir_;
  std::filesystem::path file_;
  ScopedEnv driver_;
  ScopedEnv output_;
  mutable bool mismatchedSides_ = false;
};

// Where `pattern` starts in `samples`. SDL converts through floats, which
// may round a sample by one step.
inline std::vector<std::size_t> FindAll(const std::vector<std::int16_t>& samples,
                                        const std::vector<std::int16_t>& pattern) {
  std::vector<std::size_t> at;
  if (pattern.empty() || samples.size() < pattern.size()) return at;
  auto near = [](std::int16_t a, std::int16_t b) { return std::abs(a - b) <= 1; };
  for (std::size_t i = 0; i + pattern.size() <= samples.size(); ++i)
    if (std::equal(pattern.begin(), pattern.end(), samples.begin() + static_cast<long>(i), near))
      at.push_back(i);
  return at;
}

}  // namespace audio_test
