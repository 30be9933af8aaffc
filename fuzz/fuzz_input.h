// What every harness shares: the input size cap and a private scratch file
// that each input is written to before a reader opens it by name.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzz {

// Far beyond any skin image or sound effect, small enough that an input's
// work stays bounded.
inline constexpr std::size_t kMaxInput = 1 << 20;

// One scratch file per process, in a folder of its own (parallel jobs never
// share one); the folder goes when the process ends normally.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvelan-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    if (!dir_.empty()) path_ = dir_ / name;
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  // Replaces the file's content; false if it cannot be written.
  bool Write(const std::uint8_t* data, std::size_t size) const {
    if (path_.empty()) return false;
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return false;
    const bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    return std::fclose(f) == 0 && ok;
  }
  const std::filesystem::path& Path() const { return path_; }
  // The path for the game's wide-character API (the folder name is ASCII).
  std::wstring WidePath() const {
    const std::string s = path_.string();
    return std::wstring(s.begin(), s.end());
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace fuzz

// Dies with a message: the harness checks what the readers promise, and a
// broken promise must look like a crash to the fuzzer.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
