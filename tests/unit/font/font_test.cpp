// The rasteriser: face lookup with fallback, cell metrics, ABC widths and
// single characters on surface memory.
#include <gtest/gtest.h>

#include "../gfx/gfx_test_support.h"
#include "platform/font/font.h"
#include "platform/video/video_device.h"

namespace {

using gfx_test::PixelAt;

TEST(FontTest, MissingFaceFallsBackToABoldSansOfTheCellHeight) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->IsBold()) << font->FamilyName();
  EXPECT_EQ(font->Height(), 32);
  EXPECT_GT(font->Ascent(), 16);
  EXPECT_LT(font->Ascent(), 32);

  auto emSized = platform::Font::Open("Breman", 700, -32);
  ASSERT_TRUE(emSized);
  EXPECT_GT(emSized->Height(), 32);  // the cell is taller than the em
  EXPECT_FALSE(platform::Font::Open("Breman", 700, 0));
}

TEST(FontTest, AbcWidthsAddUpToTheAdvance) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  platform::AbcWidths h, space, j;
  ASSERT_TRUE(font->GetAbcWidths(U'H', &h));
  ASSERT_TRUE(font->GetAbcWidths(U' ', &space));
  ASSERT_TRUE(font->GetAbcWidths(U'J', &j));
  EXPECT_GT(h.b, 0);
  EXPECT_GT(h.a + h.b + h.c, h.b);
  EXPECT_EQ(space.b, 0);  // no ink
  EXPECT_GT(space.a + space.b + space.c, 0);
  EXPECT_LT(j.a, 0);  // the hook reaches left of the pen
}

TEST(FontTest, DrawCharInksOnlyItsBoxAndLeavesTheRest) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  std::shared_ptr<platform::Surface> s;
  ASSERT_EQ(device->CreateOffScreenSurface(40, 40, &s), S_OK);
  ASSERT_EQ(s->Fill(nullptr, 0x0000FF), S_OK);
  platform::AbcWidths abc;
  ASSERT_TRUE(font->GetAbcWidths(U'H', &abc));

  platform::SurfaceDesc d;
  ASSERT_EQ(s->Lock(&d), S_OK);
  ASSERT_EQ(font->DrawChar(s->Raw(), 5, 3, U'H', 0x31046A), S_OK);
  ASSERT_EQ(s->Unlock(), S_OK);

  int full = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t v = PixelAt(*s, x, y);
      const bool inBox = x >= 5 + abc.a && x < 5 + abc.a + abc.b && y >= 3 && y < 3 + 32;
      if (!inBox) {
        EXPECT_EQ(v, 0x0000FFu) << x << "," << y;
      }
      if (v == 0x31046A) ++full;
    }
  EXPECT_GT(full, 40);  // the stems are solid text colour

  // Clipped at the edges rather than written outside.
  ASSERT_EQ(s->Lock(&d), S_OK);
  EXPECT_EQ(font->DrawChar(s->Raw(), -10, 30, U'W', 0xFFFFFF), S_OK);
  EXPECT_EQ(font->DrawChar(s->Raw(), 35, -20, U'W', 0xFFFFFF), S_OK);
  ASSERT_EQ(s->Unlock(), S_OK);
  EXPECT_EQ(font->DrawChar(nullptr, 0, 0, U'W', 0), E_POINTER);
}

}  // namespace
