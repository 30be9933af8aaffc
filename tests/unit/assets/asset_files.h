// Test-side readers for what the asset generator writes, written from the
// file formats alone so they do not share the generator's mistakes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);

// Little-endian reads that answer nothing when the bytes are not there.
std::optional<std::uint32_t> U16At(const Bytes& b, std::size_t at);
std::optional<std::uint32_t> U32At(const Bytes& b, std::size_t at);

// A private folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the generator with the given arguments; its exit code, or -1 when it
// did not exit normally.
int RunGenerator(const std::vector<std::string>& args);

// A fresh run of the generator, made once per test program.
const std::filesystem::path& FreshAssets();
inline std::filesystem::path BuiltAssets() {
  return MORVELAN_BUILT_ASSETS;
}

// Section -> key -> value, names in lower case, as the game's profile reader
// sees them (first match wins, ';' starts a comment line).
using Ini = std::map<std::string, std::map<std::string, std::string>>;
Ini ParseIni(const std::string& text);

// A layout.ini path ('\' separated, relative) inside `folder`.
std::filesystem::path SkinPath(const std::filesystem::path& folder, const std::string& value);

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Accepts only the form the skin promises: 14 + 40 header bytes, 24-bit
// BI_RGB, bottom-up, padded rows, sizes that match the file. Answers the
// reason for a refusal in `why`.
std::optional<Bitmap> ReadSkinBitmap(const std::filesystem::path& path, std::string& why);

// Accepts only the form the desktop icons promise: 8-bit RGB, no interlace,
// every chunk's CRC right, the rows unfiltered. Answers the reason for a
// refusal in `why`.
std::optional<Bitmap> ReadIconPng(const std::filesystem::path& path, std::string& why);
