// The keyed copy against the plain rule it must keep (a pixel equal to the
// key leaves the destination alone), over widths that end everywhere in
// and between the vector steps, and the change tracking of surfaces.
#include "platform/video/pixel_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/video/pixel_format.h"
#include "platform/video/surface.h"
#include "platform/video/video_device.h"

namespace {

using platform::ChangedArea;

// A picture with tightly packed rows: the pitch is width times bytes, with no padding.
struct Picture {
  int width, height, bytes;
  std::vector<std::uint8_t> pixels;
  // No range check. With width 5 and 3 bytes, pixel (2, 1) lies at byte (1 * 5 + 2) * 3 = 21.
  std::uint8_t* At(int x, int y) { return pixels.data() + (y * width + x) * bytes; }
};

// Key and picture in runs of every length, with single pixels between.
Picture Source(int width, int height, int bytes, std::uint32_t key, unsigned seed) {
  Picture p{width, height, bytes, std::vector<std::uint8_t>(width * height * bytes)};
  unsigned r = seed;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A fixed generator in unsigned arithmetic, where wrapping is defined, so a failing width
      // fails again with the same picture.
      r = r * 1103515245u + 12345u;
      // About three of seven pixels are key by chance, which gives short runs. The second
      // condition adds whole blocks of nine columns: in row 0 those are columns 0 to 8 and 45 to
      // 53.
      const bool isKey = ((r >> 16) % 7) < 3 || (x / 9 + y) % 5 == 0;
      std::uint32_t v = isKey ? key : (r >> 8) & 0xFFFFFF;
      if (!isKey && v == key) v ^= 1;
      std::memcpy(p.At(x, y), &v, static_cast<std::size_t>(bytes));
    }
  }
  return p;
}

TEST(KeyedCopyTest, MatchesThePlainRuleAtEveryWidth) {
  for (int bytes : {2, 3, 4}) {
    const std::uint32_t key = bytes == 2 ? 0x07E0 : 0x00FF00;
    const std::uint32_t mask = bytes == 2 ? 0xFFFF : 0xFFFFFF;
    // Widths up to 70 make a row end at many different places within a vector step, so the
    // leftover pixels are exercised too.
    for (int width = 1; width <= 70; ++width) {
      Picture src = Source(width, 3, bytes, key, static_cast<unsigned>(width * 31 + bytes));
      // The fill value marks untouched bytes, so a skipped pixel can be told from a written one.
      Picture dst{width, 3, bytes, std::vector<std::uint8_t>(width * 3 * bytes, 0xA5)};
      Picture expected = dst;
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; ++x) {
          std::uint32_t v = 0;
          // The expectation reads back the stored bytes instead of asking how the source was made,
          // so the rule is judged on what the copy itself sees.
          std::memcpy(&v, src.At(x, y), static_cast<std::size_t>(bytes));
          if ((v & mask) != key)
            std::memcpy(expected.At(x, y), &v, static_cast<std::size_t>(bytes));
        }
      }
      Picture plain = dst;
      const std::ptrdiff_t pitch = width * bytes;
      platform::CopyPixelsKeyed({dst.pixels.data(), pitch}, {src.pixels.data(), pitch}, width, 3,
                                bytes, key, mask);
      // The plain version is run on its own copy, so each of the two is checked against the rule
      // and not merely against the other.
      platform::CopyPixelsKeyedPlain({plain.pixels.data(), pitch}, {src.pixels.data(), pitch},
                                     width, 3, bytes, key, mask);
      EXPECT_EQ(dst.pixels, expected.pixels) << bytes << " bytes, width " << width;
      EXPECT_EQ(plain.pixels, expected.pixels) << bytes << " bytes, width " << width;
    }
  }
}

TEST(ChangedAreaTest, KeepsFewRectanglesAndNeverLessThanWhatChanged) {
  ChangedArea area;
  EXPECT_TRUE(area.Empty());
  // Left equals right, so the rectangle has no width although it has a height.
  area.Add(Rect{10, 10, 10, 30});  // empty: nothing
  EXPECT_TRUE(area.Empty());
  area.Add(Rect{0, 0, 10, 10});
  area.Add(Rect{10, 0, 20, 10});  // touching: one rectangle
  ASSERT_EQ(area.Rects().size(), 1u);
  EXPECT_EQ(area.Rects()[0], (Rect{0, 0, 20, 10}));
  // These lie 95 pixels apart and do not touch. To stay within the limit the area may cover more
  // than was added, but must not drop any of it.
  for (int i = 0; i < 20; ++i) area.Add(Rect{100 * i, 500, 100 * i + 5, 505});
  EXPECT_LE(area.Rects().size(), ChangedArea::kMaxRects);
  // Every pixel added is inside some rectangle.
  for (int i = 0; i < 20; ++i) {
    bool inside = false;
    for (const Rect& r : area.Rects()) {
      inside |= r.left <= 100 * i && r.right >= 100 * i + 5 && r.top <= 500 && r.bottom >= 505;
    }
    EXPECT_TRUE(inside) << i;
  }
  area.Add(ChangedArea::All());
  EXPECT_TRUE(area.IsAll());
  EXPECT_EQ(platform::ClipRect(Rect{-5, -5, 900, 3}, 800, 600), (Rect{0, 0, 800, 3}));
  // A rectangle wholly outside becomes the default one, without negative or inverted sides.
  EXPECT_EQ(platform::ClipRect(Rect{810, 0, 900, 3}, 800, 600), Rect{});
}

TEST(ChangeTrackingTest, EveryWayOfWritingIsRecorded) {
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 100, 100);
  std::shared_ptr<platform::Surface> a, b;
  ASSERT_EQ(device->CreateOffScreenSurface(100, 100, &a), S_OK);
  ASSERT_EQ(device->CreateOffScreenSurface(10, 10, &b), S_OK);
  EXPECT_TRUE(a->TakeChanges().Empty()) << "off until asked for";
  a->TrackChanges(true);
  EXPECT_TRUE(a->TakeChanges().IsAll()) << "a surface of unknown history";
  // Taking the changes also resets them, so a second call finds nothing.
  EXPECT_TRUE(a->TakeChanges().Empty());

  const Rect fill{1, 2, 3, 4};
  ASSERT_EQ(a->Fill(&fill, 7), S_OK);
  // A null source rectangle means the whole 10 x 10 surface, so the recorded area is (50, 60) to
  // (60, 70).
  ASSERT_EQ(a->BltFast(50, 60, b.get(), nullptr, 0), S_OK);
  // Reaches past the 100 x 100 surface, and Fill refuses it instead of clipping.
  const Rect refused{90, 90, 120, 120};
  EXPECT_NE(a->Fill(&refused, 7), S_OK);  // draws nothing, records nothing
  ChangedArea changed = a->TakeChanges();
  ASSERT_FALSE(changed.IsAll());
  ASSERT_EQ(changed.Rects().size(), 2u);
  EXPECT_EQ(changed.Rects()[0], fill);
  EXPECT_EQ(changed.Rects()[1], (Rect{50, 60, 60, 70}));

  platform::SurfaceDesc desc;
  // A lock that names its rectangle records just that one, even though nothing is written here. A
  // lock without one has to count as a change of everything.
  const Rect writes{5, 5, 25, 25};
  ASSERT_EQ(a->Lock(&desc, &writes), S_OK);
  ASSERT_EQ(a->Unlock(), S_OK);
  changed = a->TakeChanges();
  ASSERT_EQ(changed.Rects().size(), 1u);
  EXPECT_EQ(changed.Rects()[0], writes);
  ASSERT_EQ(a->Lock(&desc), S_OK);  // anywhere
  ASSERT_EQ(a->Unlock(), S_OK);
  EXPECT_TRUE(a->TakeChanges().IsAll());
  a->MarkLost();
  a->Restore();  // the memory is back, the picture is not
  EXPECT_TRUE(a->TakeChanges().IsAll());
}

}  // namespace
