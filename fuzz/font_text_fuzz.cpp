// DrawString of the score font with any wide string. The first four bytes
// are the pen position (two 16-bit numbers, so that it may lie off the
// target on either side); the rest are the characters, four bytes each,
// ended by the first zero or the input's end.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "gfx/font_surface.h"
#include "gfx/surface_factories.h"
#include "platform/video/video_device.h"

// fontconfig keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

namespace {

struct Scene {
  std::shared_ptr<platform::VideoDevice> device = platform::VideoDevice::Create();
  std::unique_ptr<DDFontSurface> font =
      CreateFontSurface(device.get(), FontDescription{32, 700, "Breman"});
  std::unique_ptr<DDOffScreenSurface> target = NewOffScreenSurface(device.get(), 300, 60);
};

Scene& TheScene() {
  static Scene scene;
  FUZZ_CHECK(scene.font && scene.target);
  return scene;
}

std::int16_t Le16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

}  // namespace

// The font is made before the first input, so that its one-time work is not
// taken for a leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheScene();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > fuzz::kMaxInput) return 0;
  Scene& scene = TheScene();
  const std::int32_t x = Le16(data);
  const std::int32_t y = Le16(data + 2);
  std::vector<wchar_t> text((size - 4) / sizeof(wchar_t) + 1, 0);
  std::memcpy(text.data(), data + 4, (text.size() - 1) * sizeof(wchar_t));

  // Every character moves the pen by its glyph's advance, the space's for
  // any code the atlas lacks.
  std::int64_t expected = x;
  for (const wchar_t* p = text.data(); *p; ++p) {
    std::int64_t i = static_cast<std::int64_t>(*p) - scene.font->FirstChar();
    if (i < 0 || i >= scene.font->GlyphCount()) i = 0;
    expected += scene.font->Advance(static_cast<int>(i));
  }
  const std::int32_t pen = DrawString(scene.font.get(), scene.target.get(), x, y, text.data());
  FUZZ_CHECK(pen == expected);
  return 0;
}
