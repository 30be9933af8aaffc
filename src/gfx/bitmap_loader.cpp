#include "gfx/bitmap_loader.h"

#include "gfx/mapped_file.h"
#include "gfx/surface_factories.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

}  // namespace

std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      const std::filesystem::path& path) {
  const auto file = MappedFile::Open(path);
  if (!file || file->Bytes().size() <= kFileHeaderSize) return nullptr;
  return NewSurfaceFromBitmap(device, file->Bytes().subspan(kFileHeaderSize));
}
