// A whole bitmap file, written to a scratch file and loaded by name, as the
// skin loader does: empty, tiny and header-only files, and the packed DIB
// the loader reads from it (headers, what it keeps of the table, rows),
// which must load exactly when the whole file parses.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "gfx/bitmap_loader.h"
#include "gfx/dib_decoder.h"
#include "platform/video/video_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  static const fuzz::ScratchFile file("skin.bmp");
  static const auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  if (!file.Write(data, size)) return 0;

  std::string why;
  const auto surface = LoadBitmapSurface(device.get(), file.WidePath(), &why);
  // The loader takes what follows the 14-byte file header as the DIB, its
  // rows where the file header says.
  const auto info = ParseBmpFile({data, size});
  FUZZ_CHECK(static_cast<bool>(surface) == info.has_value());
  FUZZ_CHECK(surface ? why.empty() : !why.empty());
  if (surface) {
    FUZZ_CHECK(surface->Desc().width == static_cast<std::uint32_t>(info->width));
    FUZZ_CHECK(surface->Desc().height == static_cast<std::uint32_t>(info->rows));
  }
  return 0;
}
