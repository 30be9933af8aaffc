// A packed DIB straight from memory into a surface of a headless device.
// The first byte picks the device's format (its value modulo 3: 32, 24 or
// 16 bpp) and, from 3 on, also a stretched copy of the DIB onto a small
// surface; the rest is the DIB, handed over as an exact-size heap copy so
// that ASan sees any read past its end.
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "gfx/dib_decoder.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/video_device.h"

namespace {

platform::VideoDevice& Device(std::uint8_t selector) {
  static const std::shared_ptr<platform::VideoDevice> devices[] = {
      platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888),
      platform::VideoDevice::Create(platform::PixelFormat::Rgb888),
      platform::VideoDevice::Create(platform::PixelFormat::Rgb565),
  };
  return *devices[selector % 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > fuzz::kMaxInput) return 0;
  platform::VideoDevice& device = Device(data[0]);
  const std::vector<std::uint8_t> dib(data + 1, data + size);
  const std::span<const std::uint8_t> bytes(dib.data(), dib.size());

  const auto info = ParseDibHeader(bytes);
  const auto surface = NewSurfaceFromBitmap(&device, bytes);
  // Refused by the parser means no surface; accepted means one of its size.
  if (!info) {
    FUZZ_CHECK(!surface);
    return 0;
  }
  FUZZ_CHECK(surface);
  FUZZ_CHECK(surface->Desc().width == static_cast<std::uint32_t>(info->width));
  FUZZ_CHECK(surface->Desc().height == static_cast<std::uint32_t>(info->rows));
  FUZZ_CHECK(info->pixelOffset + info->stride * static_cast<std::size_t>(info->rows) <=
             bytes.size());
  if (data[0] >= 3) {
    const auto small = NewOffScreenSurface(&device, 7, 5);
    FUZZ_CHECK(small);
    FUZZ_CHECK(DrawDibToSurface(small.get(), bytes, 7, 5) == S_OK);
  }
  return 0;
}
