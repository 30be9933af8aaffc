#include "gfx/bitmap_loader.h"

#include <string>
#include <utility>

#include "gfx/dib_decoder.h"
#include "gfx/mapped_file.h"
#include "gfx/surface_factories.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

}  // namespace

std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      std::wstring_view path, std::string* why,
                                                      std::uint64_t* budget) {
  const auto say = [why](std::string text) {
    if (why) *why = std::move(text);
    return nullptr;
  };
  const auto file = MappedFile::Open(path, why);
  if (!file) return nullptr;
  const std::span<const std::uint8_t> bytes = file->Bytes();
  const auto info = ParseBmpFile(bytes, why);
  if (!info) return nullptr;
  const std::uint64_t decoded = DecodedBytes(*info);
  if (budget && decoded > *budget) {
    return say("too large (" + std::to_string(info->width) + " x " + std::to_string(info->rows) +
               " takes " + MegabytesText(decoded) + ", " + MegabytesText(*budget) +
               " are left for the skin)");
  }
  if (!device) return say("no display to load it on");
  auto surface = NewOffScreenSurface(device, info->width, info->rows);
  if (!surface) return say("no surface of its size");
  const std::span<const std::uint8_t> dib = bytes.subspan(kFileHeaderSize);
  platform::Surface* pixels = surface->Interface();
  platform::SurfaceDesc desc;
  if (pixels->Format() == platform::PixelFormat::Xrgb8888) {
    // The decoder's own format: straight into the surface, with no picture
    // between them.
    if (Failed(pixels->Lock(&desc))) return say("out of memory");
    DecodeDibInto(dib, *info, desc.bits, desc.pitch);
    pixels->Unlock();
  } else {
    const platform::SdlSurfacePtr image = DecodeDib(dib, *info);
    if (!image || Failed(pixels->DrawImage(image.get(), {0, 0, info->width, info->rows}))) {
      return say("out of memory");
    }
  }
  if (budget) *budget -= decoded;
  return surface;
}

std::optional<DibInfo> ReadBitmapInfo(std::wstring_view path, std::string* why) {
  const auto file = MappedFile::Open(path, why);
  if (!file) return std::nullopt;
  return ParseBmpFile(file->Bytes(), why);
}

std::uint64_t DecodedBytes(const DibInfo& info) {
  return std::uint64_t{4} * static_cast<std::uint32_t>(info.width) *
         static_cast<std::uint32_t>(info.rows);
}

std::string MegabytesText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  return std::to_string(bytes / kMiB + (bytes % kMiB != 0)) + " MB";
}
