/*
 * Turns a bitmap file into an off-screen surface, doing the cheap checks first: the headers, then
 * the caller's budget, the device and the surface, and only then the pixel bytes. Pixels go
 * straight into a surface of the decoder's own format and through an intermediate image otherwise.
 * The budget is charged last, so a failed load costs nothing.
 */
#include "gfx/bitmap_loader.h"

#include <string>
#include <utility>

#include "gfx/bitmap_file.h"
#include "gfx/dib_decoder.h"
#include "gfx/surface_factories.h"

std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      std::wstring_view path, std::string* why,
                                                      std::uint64_t* budget) {
  const auto say = [why](std::string text) {
    if (why) *why = std::move(text);
    return nullptr;
  };
  const auto file = BitmapFile::Open(path, why);
  if (!file) return nullptr;
  const DibInfo* info = &file->Info();
  const std::uint64_t decoded = DecodedBytes(*info);
  // Decided from the headers, before ReadDib; a picture that takes exactly what is left still
  // loads.
  if (budget && decoded > *budget) {
    return say("too large (" + std::to_string(info->width) + " x " + std::to_string(info->rows) +
               " takes " + MegabytesText(decoded) + ", " + MegabytesText(*budget) +
               " are left for the skin)");
  }
  if (!device) return say("no display to load it on");
  auto surface = NewOffScreenSurface(device, info->width, info->rows);
  if (!surface) return say("no surface of its size");
  std::optional<BitmapFile::Dib> dib = file->ReadDib(why);
  if (!dib) return nullptr;
  platform::Surface* pixels = surface->Interface();
  platform::SurfaceDesc desc;
  if (pixels->Format() == platform::PixelFormat::Xrgb8888) {
    // The decoder's own format: straight into the surface, with no picture
    // between them.
    if (Failed(pixels->Lock(&desc))) return say("out of memory");
    DecodeDibInto(dib->Bytes(), dib->info, desc.bits, desc.pitch);
    pixels->Unlock();
  } else {
    const platform::SdlSurfacePtr image = DecodeDib(dib->Bytes(), dib->info);
    // The file's bytes go before the picture is copied: three copies of a
    // big bitmap at once are one too many.
    dib.reset();
    if (!image || Failed(pixels->DrawImage(image.get(), {0, 0, info->width, info->rows}))) {
      return say("out of memory");
    }
  }
  if (budget) *budget -= decoded;
  return surface;
}

std::optional<DibInfo> ReadBitmapInfo(std::wstring_view path, std::string* why) {
  const auto file = BitmapFile::Open(path, why);
  if (!file) return std::nullopt;
  return file->Info();
}

std::uint64_t DecodedBytes(const DibInfo& info) {
  // The 64-bit factor comes first, so the whole product is computed in 64 bits; 800 x 600 gives
  // 1,920,000.
  return std::uint64_t{4} * static_cast<std::uint32_t>(info.width) *
         static_cast<std::uint32_t>(info.rows);
}

std::string MegabytesText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  // The remainder is tested rather than kMiB - 1 added, which could overflow; 1,920,000 bytes are
  // 1 MiB and a rest, so "2 MB".
  return std::to_string(bytes / kMiB + (bytes % kMiB != 0)) + " MB";
}
