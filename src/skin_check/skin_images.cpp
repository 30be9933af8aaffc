// The bitmaps of [images]: there, in a format the game takes, of a size it
// draws, and, for the images copied with the colour key, holding that key.
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/bitmap_loader.h"
#include "gfx/dib_decoder.h"
#include "platform/files/small_file.h"
#include "platform/paths/file_lookup.h"
#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "skin_check/skin_parts.h"
#include "view/layout_keys.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;

struct Found {
  const LayoutImageKey* key;
  std::size_t line;
  std::wstring path;
  std::string shown;
  DibInfo info;
};

// Whether any pixel of the bitmap at `path` is the key colour; none when
// the file cannot be read whole, which its header check has already said.
std::optional<bool> HoldsKeyColour(const std::wstring& path, const DibInfo& info) {
  const platform::FileDescriptor fd = platform::OpenRegularFile(path);
  if (!fd) return std::nullopt;
  // A file may hold more than its rows; far more is not a skin's bitmap.
  const std::size_t limit =
      kFileHeaderBytes + info.pixelOffset + info.stride * info.rows + (1 << 20);
  std::string bytes;
  int error = 0;
  if (!platform::ReadToEnd(fd.Get(), limit, &bytes, &error)) return std::nullopt;
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  // The file changed since its header was read: take it as it is now.
  const std::optional<DibInfo> now = ParseBmpFile(file);
  if (!now || file.size() < kFileHeaderBytes) return std::nullopt;
  const auto width = static_cast<std::size_t>(now->width);
  std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(now->rows));
  DecodeDibInto(file.subspan(kFileHeaderBytes), *now, pixels.data(),
                static_cast<std::ptrdiff_t>(width * sizeof(std::uint32_t)));
  for (const std::uint32_t pixel : pixels) {
    if ((pixel & 0xFFFFFFu) == kLayoutKeyColour) return true;
  }
  return false;
}

std::string Size(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

void CheckSkinImages(const platform::Profile& layout, const std::wstring& folder,
                     std::uint64_t memoryBytes, SkinProblems& out) {
  const std::size_t sectionLine = layout.LineOf(kLayoutImagesSection).value_or(0);
  std::vector<Found> found;
  std::uint64_t decoded = 0;
  for (const LayoutImageKey& key : kLayoutImageKeys) {
    const std::string name = ShownText(key.key);
    const std::optional<std::wstring_view> value = layout.Find(kLayoutImagesSection, key.key);
    const std::size_t line = layout.LineOf(kLayoutImagesSection, key.key).value_or(sectionLine);
    const auto stop = [&](std::string what) { out.push_back({kLayoutFile, line, what, true}); };
    if (!value) {
      stop(sectionLine == 0 ? "[images] is missing, and with it " + name
                            : "[images] " + name + " is missing");
      continue;
    }
    if (value->empty()) {
      stop("[images] " + name + " is empty");
      continue;
    }
    // As the loader reads it: cut to what its buffer holds.
    const std::wstring relative(value->substr(0, platform::kPathBufferChars - 1));
    const std::optional<std::wstring> joined = platform::JoinPath(folder, relative);
    const std::optional<std::wstring> path =
        joined ? platform::CanonicalizePath(*joined) : std::nullopt;
    if (!path) {
      stop("[images] " + name + ": the path is too long");
      continue;
    }
    const std::string shown = ShownText(platform::SkinPathText(relative));
    std::string why;
    const std::optional<DibInfo> info = ReadBitmapInfo(*path, &why);
    if (!info) {
      stop(shown + ": " + why);
      continue;
    }
    decoded += DecodedBytes(*info);
    found.push_back({&key, line, *path, shown, *info});
  }
  if (decoded > memoryBytes) {
    out.push_back({kLayoutFile, sectionLine,
                   "its images would take " + MegabytesText(decoded) + " decoded, over the " +
                       MegabytesText(memoryBytes) +
                       " a skin may take (skin_megabytes in settings.ini)",
                   true});
    return;
  }

  for (const Found& image : found) {
    const LayoutImageKey& key = *image.key;
    const auto note = [&](std::string what) {
      out.push_back({kLayoutFile, image.line, image.shown + ": " + what, false});
    };
    if (image.info.width < key.minWidth || image.info.rows < key.minHeight) {
      note("is " + Size(image.info.width, image.info.rows) + ", smaller than the " +
           Size(key.minWidth, key.minHeight) + " the game copies from it");
    }
    if (key.colourKeyed && HoldsKeyColour(image.path, image.info) == false) {
      note(
          "no pixel is pure green (red 0, green 255, blue 0), the colour key: none of it "
          "shows what lies behind");
    }
  }
}
