#include "gfx/bitmap_loader.h"

#include "gfx/dib_decoder.h"
#include "gfx/mapped_file.h"
#include "gfx/surface_factories.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

}  // namespace

std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      std::wstring_view path, std::string* why) {
  const auto say = [why](const char* text) {
    if (why) *why = text;
    return nullptr;
  };
  const auto file = MappedFile::Open(path, why);
  if (!file) return nullptr;
  const std::span<const std::uint8_t> bytes = file->Bytes();
  const auto info = ParseBmpFile(bytes, why);
  if (!info) return nullptr;
  if (!device) return say("no display to load it on");
  auto surface = NewOffScreenSurface(device, info->width, info->rows);
  if (!surface) return say("no surface of its size");
  const platform::SdlSurfacePtr image = DecodeDib(bytes.subspan(kFileHeaderSize), *info);
  if (!image ||
      Failed(surface->Interface()->DrawImage(image.get(), {0, 0, info->width, info->rows}))) {
    return say("out of memory");
  }
  return surface;
}

bool CheckBitmapFile(std::wstring_view path, std::string* why) {
  const auto file = MappedFile::Open(path, why);
  return file && ParseBmpFile(file->Bytes(), why).has_value();
}
