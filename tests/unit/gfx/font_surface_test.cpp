// The score font's atlas and DrawString.
#include "gfx/font_surface.h"

#include <gtest/gtest.h>

#include <limits>

#include "../gfx/gfx_test_support.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/font/font.h"

namespace {

using gfx_test::PixelAt;
using gfx_test::Pixels;

// Runs for two pixel formats. Each test gets a fresh font atlas and a 300 x 60 target filled with
// one background colour, so whatever DrawString writes can be told from what it leaves alone.
class FontSurfaceTest : public ::testing::TestWithParam<platform::PixelFormat> {
 protected:
  void SetUp() override {
    font = CreateFontSurface(device.get(), FontDescription{32, 700, "Breman"});
    ASSERT_TRUE(font);
    target = NewOffScreenSurface(device.get(), 300, 60);
    ASSERT_TRUE(target);
    ASSERT_EQ(FillSurface(target.get(), nullptr, kBackground), S_OK);
  }
  // Index of a character in the atlas, which starts at the space: 'H' is 72 and gives 40. It does
  // no range check, so pass characters from the space to 'Z'.
  static int Glyph(wchar_t c) { return static_cast<int>(c) - 32; }

  // Checks that the cell of glyph g sits with its left edge at `left`, top
  // at `top`: every inked atlas pixel shows there, every key pixel not.
  void ExpectGlyphAt(int g, int left, int top) {
    const int h = static_cast<int>(font->Desc().height);
    int inked = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < font->CellWidth(g); ++x) {
        const std::uint32_t a = PixelAt(*font->Interface(), font->AtlasPosition(g) + x, y);
        const std::uint32_t t = PixelAt(*target->Interface(), left + x, top + y);
        if (a != 0) ++inked;
        // Atlas value 0 is the colour key, so at those places the target must still show the
        // background.
        EXPECT_EQ(t, a != 0 ? a : kBackground) << "glyph " << g << " at " << x << "," << y;
      }
    // Guards against an empty cell, for which the loop above would pass without comparing any ink.
    EXPECT_GT(inked, 0);
  }

  static constexpr std::uint32_t kBackground = 0x00FF00;
  // Declared before the font and the target, so it is created first and destroyed after both
  // surfaces.
  std::shared_ptr<platform::VideoDevice> device = platform::VideoDevice::Create(GetParam());
  std::unique_ptr<DDFontSurface> font;
  std::unique_ptr<DDOffScreenSurface> target;
};

TEST_P(FontSurfaceTest, AtlasLayout) {
  auto metrics = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(metrics);
  EXPECT_EQ(font->FirstChar(), 32);
  // 59 glyphs from code 32 on end at 90, the letter 'Z'; lower case is not in the atlas.
  EXPECT_EQ(font->GlyphCount(), 59);
  EXPECT_EQ(font->Desc().height, static_cast<std::uint32_t>(metrics->Height()));
  std::int32_t x = 0;
  for (int i = 0; i < font->GlyphCount(); ++i) {
    platform::AbcWidths abc;
    ASSERT_TRUE(metrics->GetAbcWidths(static_cast<char32_t>(32 + i), &abc));
    EXPECT_EQ(font->LeftBearing(i), abc.a);
    EXPECT_EQ(font->Advance(i), abc.a + abc.b + abc.c);
    // The cell is widened by negative A and C widths, as ink reaches beyond the advance there.
    // With a = -2, b = 10, c = -1 the cell is 13 wide while the pen advances 7.
    EXPECT_EQ(font->CellWidth(i), abc.b - std::min(abc.c, 0) - std::min(abc.a, 0));
    EXPECT_EQ(font->AtlasPosition(i), x);
    // Cells lie side by side without gaps, so the running sum is both the next position and, at
    // the end, the atlas width.
    x += font->CellWidth(i);
  }
  EXPECT_EQ(font->Desc().width, static_cast<std::uint32_t>(x));
  // Starts at 1 so that the 0 read below must have come from GetColorKey.
  platform::ColorKey key{1, 1};
  ASSERT_EQ(font->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), S_OK);
  EXPECT_EQ(key.low, 0u);
  // The text colour, where ink is solid.
  const std::uint32_t colour =
      SDL_MapRGB(font->Interface()->Raw()->format, kFontTextRed, kFontTextGreen, kFontTextBlue);
  int solid = 0;
  for (std::uint32_t v : Pixels(*font->Interface())) solid += v == colour;
  EXPECT_GT(solid, 500);
}

TEST_P(FontSurfaceTest, DrawStringPlacesGlyphsFromThePen) {
  const std::int32_t end = DrawString(font.get(), target.get(), 10, 5, L"HJ");
  const int h = Glyph(L'H'), j = Glyph(L'J');
  EXPECT_EQ(end, 10 + font->Advance(h) + font->Advance(j));
  ExpectGlyphAt(h, 10 + font->LeftBearing(h), 5);
  // A negative A width puts the cell left of the pen by that amount.
  ASSERT_LT(font->LeftBearing(j), 0);
  ExpectGlyphAt(j, 10 + font->Advance(h) + font->LeftBearing(j), 5);
}

TEST_P(FontSurfaceTest, CodesOutsideTheAtlasDrawAsSpace) {
  const auto before = Pixels(*target->Interface());
  const std::int32_t space = font->Advance(0);
  // Covers both neighbours of the range, 31 and 91 ('['), and codes far above it. The last text
  // has two characters, so the pen must end at 20 + 2 * space.
  for (const wchar_t* text : {L" ", L"a", L"[", L"\x1F", L"\x263A", L"z\x7F"}) {
    const auto length = static_cast<std::int32_t>(std::wcslen(text));
    EXPECT_EQ(DrawString(font.get(), target.get(), 20, 7, text), 20 + length * space);
  }
  EXPECT_EQ(Pixels(*target->Interface()), before);  // the space has no ink
}

TEST_P(FontSurfaceTest, EmptyStringsAndFailedCopies) {
  const auto before = Pixels(*target->Interface());
  EXPECT_EQ(DrawString(font.get(), target.get(), 42, 0, L""), 42);
  // A null text is treated like an empty one: the pen comes back unchanged.
  EXPECT_EQ(DrawString(font.get(), target.get(), 42, 0, nullptr), 42);
  EXPECT_EQ(Pixels(*target->Interface()), before);
  // Glyphs off the destination are skipped; the pen moves on regardless.
  const int w = Glyph(L'W');
  // The first W starts inside the target but would run past its edge, so its copy is refused whole
  // and not clipped. Both advances are still added.
  EXPECT_EQ(DrawString(font.get(), target.get(), 290, 40, L"WW"), 290 + 2 * font->Advance(w));
  EXPECT_EQ(Pixels(*target->Interface()), before);
}

// Pens, rows and windows near the 32-bit limits: nothing wraps (the test
// build halts at the first overflow UBSan sees), nothing lands on the
// target, and the pen stops at the limit.
TEST_P(FontSurfaceTest, ExtremePlacesNeverOverflow) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t space = font->Advance(0);
  const auto before = Pixels(*target->Interface());
  struct Case {
    std::int32_t x, y, expected;
  };
  // From kMax - space the first space reaches the limit exactly and the other two stay there. From
  // kMin the sum is in range, so nothing is held back. Extreme rows do not affect the pen.
  for (const Case& c :
       {Case{kMax, 0, kMax}, Case{kMax - space, 0, kMax}, Case{kMin, 0, kMin + 3 * space},
        Case{0, kMax, 3 * space}, Case{0, kMin, 3 * space}, Case{kMax - 1, kMax - 1, kMax}}) {
    EXPECT_EQ(DrawString(font.get(), target.get(), c.x, c.y, L"   "), c.expected)
        << c.x << "," << c.y;
  }
  // Pen and window origin are both at the limit, so their plain 32-bit sum would overflow.
  target->SetWindow([] { return Point{kMax, kMax}; });
  EXPECT_EQ(DrawString(font.get(), target.get(), kMax, kMax, L"W"), kMax);
  EXPECT_EQ(Pixels(*target->Interface()), before);
}

TEST_P(FontSurfaceTest, DestinationWindowMovesTheText) {
  target->SetWindow([] { return Point{100, 10}; });
  DrawString(font.get(), target.get(), 0, 0, L"H");
  // The window's origin is added to the place of drawing, so pen (0, 0) puts the cell at 100 plus
  // the left bearing, row 10.
  ExpectGlyphAt(Glyph(L'H'), 100 + font->LeftBearing(Glyph(L'H')), 10);
}

INSTANTIATE_TEST_SUITE_P(Formats, FontSurfaceTest,
                         ::testing::Values(platform::PixelFormat::Xrgb8888,
                                           platform::PixelFormat::Rgb888),
                         [](const auto& info) {
                           return "Bpp" + std::to_string(platform::BitsPerPixel(info.param));
                         });

TEST(CreateFontSurfaceTest, RefusesWithoutDeviceOrFont) {
  auto device = platform::VideoDevice::Create();
  EXPECT_FALSE(CreateFontSurface(nullptr, FontDescription{32, 700, "Breman"}));
  // Zero and heights beyond 4096 in either direction are refused. The smallest int is included
  // because it has no positive counterpart, so simply negating it would overflow.
  for (const int height :
       {0, 4097, -4097, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    EXPECT_FALSE(CreateFontSurface(device.get(), FontDescription{height, 700, "Breman"})) << height;
}

}  // namespace
