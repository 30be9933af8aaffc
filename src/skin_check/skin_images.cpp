// The bitmaps of [images]: there, in a format the game takes, of a size it
// draws, and, for the images copied with the colour key, holding that key.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/bitmap_file.h"
#include "gfx/bitmap_loader.h"
#include "gfx/dib_decoder.h"
#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "skin_check/skin_parts.h"
#include "view/layout_keys.h"

namespace {

// An image whose header could be read, kept for the second pass, which starts once the decoded
// total is known. The key points into kLayoutImageKeys, so nothing is copied or owned.
struct Found {
  const LayoutImageKey* key;
  std::size_t line;
  std::wstring path;
  std::string shown;
  DibInfo info;
};

// Whether any pixel of the bitmap at `path` is the key colour; none when
// it cannot be read whole now, which its header check has said already.
std::optional<bool> HoldsKeyColour(const std::wstring& path) {
  // Opens the file anew, as the first pass kept only the header's facts. A failure at either step
  // gives none, which is not the same answer as false.
  const std::optional<BitmapFile> file = BitmapFile::Open(path);
  const std::optional<BitmapFile::Dib> dib = file ? file->ReadDib() : std::nullopt;
  if (!dib) return std::nullopt;
  const auto width = static_cast<std::size_t>(dib->info.width);
  // One 32-bit value for each pixel, with rows set close together: a bitmap 10 wide has a stride
  // of 40 bytes.
  std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(dib->info.rows));
  DecodeDibInto(dib->Bytes(), dib->info, pixels.data(),
                static_cast<std::ptrdiff_t>(width * sizeof(std::uint32_t)));
  for (const std::uint32_t pixel : pixels) {
    // The mask drops the top byte, which is no part of the colour: 0xFF123456 compares as
    // 0x123456. The first match ends the search.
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
  // 0 when there is no [images] at all, which also selects the message for a missing key below.
  const std::size_t sectionLine = layout.LineOf(kLayoutImagesSection).value_or(0);
  std::vector<Found> found;
  std::uint64_t decoded = 0;
  for (const LayoutImageKey& key : kLayoutImageKeys) {
    const std::string name = ShownText(key.key);
    const std::optional<std::wstring_view> value = layout.Find(kLayoutImagesSection, key.key);
    // A key that is not there is reported at the section's line.
    const std::size_t line = layout.LineOf(kLayoutImagesSection, key.key).value_or(sectionLine);
    const auto stop = [&](std::string what) { out.push_back({kLayoutFile, line, what, true}); };
    // Only the absence of an optional key is accepted. One that is written but empty goes on to
    // the test below and stops the skin.
    if (!value && key.optional) continue;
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
    // Joining and canonicalizing can each fail, and both failures are reported as a path too long.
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
    // Only images with a readable header count towards the total; the others have been reported
    // already.
    decoded += DecodedBytes(*info);
    found.push_back({&key, line, *path, shown, *info});
  }
  // A total equal to the limit passes. The return comes before any pixels are decoded, so a skin
  // over its limit costs no more than the reading of headers.
  if (decoded > memoryBytes) {
    out.push_back({kLayoutFile, sectionLine,
                   "its images would take " + MegabytesText(decoded) + " decoded, over the " +
                       MegabytesText(memoryBytes) +
                       " a skin may take (skin_megabytes in settings.ini)",
                   true});
    return;
  }

  // The second pass finds only faults a skin can load with, so its notes carry false.
  for (const Found& image : found) {
    const LayoutImageKey& key = *image.key;
    const auto note = [&](std::string what) {
      out.push_back({kLayoutFile, image.line, image.shown + ": " + what, false});
    };
    // Either side too small is enough: 64 x 100 is reported where 80 x 80 is copied. A larger
    // bitmap passes.
    if (image.info.width < key.minWidth || image.info.rows < key.minHeight) {
      note("is " + Size(image.info.width, image.info.rows) + ", smaller than the " +
           Size(key.minWidth, key.minHeight) + " the game copies from it");
    }
    // The flag is tested first, so only colour-keyed images are read in full. Comparing with false
    // leaves out an empty result: a bitmap that could not be read now gets no note about its
    // colours.
    if (key.colourKeyed && HoldsKeyColour(image.path) == false) {
      note(
          "no pixel is pure green (red 0, green 255, blue 0), the colour key: none of it "
          "shows what lies behind");
    }
  }
}
