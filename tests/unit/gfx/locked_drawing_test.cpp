// Lines and blends on locked memory.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/locked_pixels.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "gfx_test_support.h"
#include "platform/video/video_result.h"

namespace {

using gfx_test::PixelAt;
using gfx_test::Pixels;
using gfx_test::SetPixel;
using platform::PixelFormat;

TEST(LockedPixelsTest, InitSetsDefaultsAndLockDescribesTheMemory) {
  LockedPixels p;
  // Any non-null pointer will do, as it is not read through; it only has to be gone after
  // InitLockedPixels.
  p.bits = reinterpret_cast<std::uint8_t*>(&p);
  p.pitch = 7;
  p.penX = 3;
  p.colour = 1;
  p.bitsPerPixel = 99;
  InitLockedPixels(p);
  EXPECT_EQ(p.bits, nullptr);
  EXPECT_EQ(p.pitch, -1);
  EXPECT_EQ(p.penX, 0);
  EXPECT_EQ(p.colour, 255u);
  EXPECT_EQ(p.bitsPerPixel, 99u);  // left alone

  auto device = platform::VideoDevice::Create(PixelFormat::Rgb888);
  auto s = NewOffScreenSurface(device.get(), 5, 4);
  s->SetWindow([] { return Point{10, 20}; });
  // Pen and colour are changed before the lock to show that LockSurface fills in the memory,
  // pitch, depth and origin but keeps the drawing state.
  p.penX = 2;
  p.colour = 0xABCDEF;
  ASSERT_TRUE(LockSurface(s.get(), p));
  EXPECT_EQ(p.bits, s->Interface()->Raw()->pixels);
  EXPECT_EQ(s->Desc().bits, p.bits);
  EXPECT_EQ(p.pitch, s->Interface()->Raw()->pitch);
  EXPECT_EQ(p.bitsPerPixel, 24u);
  EXPECT_EQ(p.originX, 10);
  EXPECT_EQ(p.originY, 20);
  EXPECT_EQ(p.penX, 2);
  EXPECT_EQ(p.colour, 0xABCDEFu);
  EXPECT_EQ(UnlockSurface(s.get()), S_OK);
  // Unlocking clears the pointer in the description. The copy in p is not touched by this call, so
  // p must not be drawn through until the next lock.
  EXPECT_EQ(s->Desc().bits, nullptr);
  EXPECT_EQ(UnlockSurface(s.get()), DDERR_NOTLOCKED);

  s->Interface()->MarkLost();
  EXPECT_FALSE(LockSurface(s.get(), p));
  // A failed lock overwrites the stale pointer from the earlier lock with null, which is what lets
  // DrawLineTo refuse in the next check.
  EXPECT_EQ(p.bits, nullptr);
  EXPECT_FALSE(DrawLineTo(p, 1, 1));  // nothing to draw through
  EXPECT_FALSE(LockSurface(nullptr, p));
}

// ---- lines ------------------------------------------------------------

using Points = std::set<std::pair<int, int>>;

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  // Pixels relative to the surface's origin, with both ends of the line included.
  Points written;
};

class LineTest : public ::testing::TestWithParam<PixelFormat> {};

TEST_P(LineTest, WritesExactlyTheLinePixels) {
  // Each step moves one pixel along the longer span, and the other coordinate goes to the nearest
  // pixel. For (0,0)-(3,1) the exact heights are 0, 1/3, 2/3 and 1, which gives rows 0, 0, 1, 1.
  // The reverse line covers the same pixels here.
  const LineCase cases[] = {
      {"pen at the end", 2, 2, 2, 2, {{2, 2}}},
      {"x-major (0,0)-(3,1)", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"x-major backwards", 3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {"equal spans", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"equal spans up-left", 4, 3, 1, 0, {{4, 3}, {3, 2}, {2, 1}, {1, 0}}},
      {"y-major", 1, 0, 2, 3, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
      {"horizontal", 0, 4, 4, 4, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
  };
  const std::uint32_t colour = 0x12345678;
  // A pixel takes as many low bytes of the colour as it has room for: 0x12345678 is stored as
  // 0x345678 in 24 bits and as 0x5678 in 16.
  const std::uint32_t mask = GetParam() == PixelFormat::Xrgb8888 ? 0xFFFFFFFFu
                             : GetParam() == PixelFormat::Rgb888 ? 0xFFFFFFu
                                                                 : 0xFFFFu;
  auto device = platform::VideoDevice::Create(GetParam());
  for (const LineCase& c : cases) {
    // The cases reach coordinate 4, or 5 after the origin is added, so a 7 x 7 surface leaves an
    // empty border that shows stray writes.
    auto s = NewOffScreenSurface(device.get(), 7, 7);
    ASSERT_EQ(FillSurface(s.get(), nullptr, 0), S_OK);
    // The origin shifts memory positions; the pen stays relative to it.
    s->SetWindow([] { return Point{1, 1}; });
    LockedPixels p;
    InitLockedPixels(p);
    ASSERT_TRUE(LockSurface(s.get(), p));
    p.colour = colour;
    p.penX = c.x0;
    p.penY = c.y0;
    EXPECT_TRUE(DrawLineTo(p, c.x1, c.y1));
    // The pen ends on the line's last point, so a following call would continue from there.
    EXPECT_EQ(p.penX, c.x1) << c.name;
    EXPECT_EQ(p.penY, c.y1) << c.name;
    ASSERT_EQ(UnlockSurface(s.get()), S_OK);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x) {
        // Memory positions are turned back into origin-relative ones before the lookup; pixel (1,
        // 1) in memory is (0, 0) in the case list.
        const bool on = c.written.count({x - 1, y - 1}) > 0;
        EXPECT_EQ(PixelAt(*s->Interface(), x, y), on ? colour & mask : 0u)
            << c.name << " at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, LineTest,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb888,
                                           PixelFormat::Rgb565),
                         [](const auto& info) {
                           return "Bpp" + std::to_string(platform::BitsPerPixel(info.param));
                         });

// ---- blends -----------------------------------------------------------

class BlendTest : public ::testing::Test {
 protected:
  // One-pixel-wide destination and source filled with raw values.
  void Make(PixelFormat format, int w, int h, std::uint32_t dstRaw, std::uint32_t srcRaw) {
    device = platform::VideoDevice::Create(format);
    dst = NewOffScreenSurface(device.get(), w, h);
    src = NewOffScreenSurface(device.get(), w, h);
    ASSERT_EQ(FillSurface(dst.get(), nullptr, dstRaw), S_OK);
    ASSERT_EQ(FillSurface(src.get(), nullptr, srcRaw), S_OK);
  }
  // Locks the destination as a caller must, blends at its top left corner and returns the blend's
  // own result.
  bool Blend(std::uint32_t flags, int w = 1, int h = 1, int srcX = 0, int srcY = 0) {
    LockedPixels p;
    InitLockedPixels(p);
    EXPECT_TRUE(LockSurface(dst.get(), p));
    const bool ok = AlphaBlendSurface(p, 0, 0, src.get(), srcX, srcY, w, h, flags);
    EXPECT_EQ(UnlockSurface(dst.get()), S_OK);
    // The blend locks the source itself and must release it whether it succeeds or refuses.
    EXPECT_FALSE(src->Interface()->IsLocked());
    return ok;
  }

  std::shared_ptr<platform::VideoDevice> device;
  std::unique_ptr<DDOffScreenSurface> dst, src;
};

TEST_F(BlendTest, ConstantAlphaPerByte) {
  struct Case {
    std::uint32_t flags, dst, src, want;
  };
  // The alpha sits in bits 16 to 23 of the flags. Every byte is blended alone as (s * a + d * (255
  // - a) + 127) / 255, where the 127 rounds to nearest. In the last case a source byte 0 over 255
  // at alpha 64 gives (255 * 191 + 127) / 255 = 191, or 0xBF.
  const Case cases[] = {
      {0x7F0000, 0x64646464, 0xC8C8C8C8, 0x96969696},  // 200 over 100 at 127: 150
      {0x000000, 0x64646464, 0xC8C8C8C8, 0x64646464},  // alpha 0: unchanged
      {0xFF0000, 0x01020304, 0xFAFBFCFD, 0xFAFBFCFD},  // alpha 255: the source
      {0x400000, 0x00FF00FF, 0xFF00FF00, 0x40BF40BF},  // (255*64+127)/255 = 64
  };
  for (PixelFormat f : {PixelFormat::Xrgb8888, PixelFormat::Rgb888}) {
    // At 32 bits the unused top byte is blended like the others and is compared too; at 24 bits it
    // does not exist.
    const std::uint32_t mask = f == PixelFormat::Xrgb8888 ? 0xFFFFFFFFu : 0xFFFFFFu;
    for (const Case& c : cases) {
      Make(f, 1, 1, c.dst, c.src);
      EXPECT_TRUE(Blend(c.flags));
      EXPECT_EQ(PixelAt(*dst->Interface(), 0, 0), c.want & mask)
          << std::hex << c.flags << " at " << platform::BitsPerPixel(f);
    }
  }
}

TEST_F(BlendTest, MatchesTheFormulaForEveryValue) {
  // Row bytes pair every source byte with every destination byte; the
  // word-at-a-time loop must equal the plain formula for all alphas.
  Make(PixelFormat::Xrgb8888, 256, 64, 0, 0);
  std::vector<std::uint8_t> s(65536), d(65536);
  for (int i = 0; i < 65536; ++i) {
    // The low byte of i is the source and the high byte the destination, so 65536 entries hold all
    // pairs. Entry 0x1234 pairs source 0x34 with destination 0x12.
    s[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    d[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i >> 8);
  }
  for (std::uint32_t a = 0; a < 256; ++a) {
    // The blend works in place, so each alpha needs a fresh copy of the destination bytes.
    std::vector<std::uint8_t> out = d;
    BlendBytesConstant(out.data(), s.data(), out.size(), a);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::uint32_t want = (s[i] * a + d[i] * (255 - a) + 127) / 255;
      ASSERT_EQ(out[i], want) << "a=" << a << " s=" << int{s[i]} << " d=" << int{d[i]};
    }
  }
}

TEST_F(BlendTest, RectanglesAndZeroSize) {
  Make(PixelFormat::Xrgb8888, 4, 3, 0x000000, 0xFFFFFF);
  // One black pixel in a white source shows which source column was read. The two copied pixels
  // are black and white, so column 2 of the last destination row turns white and column 1 stays 0.
  SetPixel(*src->Interface(), 2, 1, 0x000000);
  LockedPixels p;
  InitLockedPixels(p);
  ASSERT_TRUE(LockSurface(dst.get(), p));
  // Source (2, 1) lands at destination (1, 2); the origin is not applied.
  p.originX = 50;
  EXPECT_TRUE(AlphaBlendSurface(p, 1, 2, src.get(), 2, 1, 2, 1, 0xFF0000));
  // A zero width or height counts as success and draws nothing.
  EXPECT_TRUE(AlphaBlendSurface(p, 0, 0, src.get(), 0, 0, 0, 3, 0xFF0000));
  EXPECT_TRUE(AlphaBlendSurface(p, 0, 0, src.get(), 0, 0, 3, 0, 0xFF0000));
  ASSERT_EQ(UnlockSurface(dst.get()), S_OK);
  EXPECT_EQ(Pixels(*dst->Interface()),
            (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0}));
}

TEST_F(BlendTest, SixteenBitsBlendsEachField) {
  // red 31 over 0, green 0 over 63, blue 20 over 10, alpha 127:
  // (31*127+127)/255 = 15, (63*128+127)/255 = 32, (20*127+10*128+127)/255 = 15
  Make(PixelFormat::Rgb565, 1, 1, 0 << 11 | 63 << 5 | 10, 31 << 11 | 0 << 5 | 20);
  EXPECT_TRUE(Blend(0x7F0000));
  EXPECT_EQ(PixelAt(*dst->Interface(), 0, 0), 15u << 11 | 32u << 5 | 15u);
  // At alpha 255 the result must be the source exactly, so splitting into fields and packing them
  // again may not lose a bit.
  Make(PixelFormat::Rgb565, 1, 1, 0x1234, 0xFEDC);
  EXPECT_TRUE(Blend(0xFF0000));
  EXPECT_EQ(PixelAt(*dst->Interface(), 0, 0), 0xFEDCu);
}

TEST_F(BlendTest, PremultipliedAt32AndRefusedAt24) {
  // A = 0x80: D = (D * 127 + 127) / 255 + S, kept to 8 bits: 0xC8 gives
  // 0x64 and 0xFF gives 0x7F before S is added; 0x64 + 0xC0 wraps to 0x24.
  // Any bit of the top byte selects the mode, whatever the alpha bits say.
  for (std::uint32_t flags : {0x01000000u, 0x80FF0000u}) {
    // The source bytes are 80, C0, 60 and 20 in hex. Added to the scaled destination they give 7F
    // + 80 = FF, 64 + C0 = 24 after wrapping, 64 + 60 = C4 and 64 + 20 = 84.
    Make(PixelFormat::Xrgb8888, 1, 1, 0xFFC8C8C8, 0x80C06020);
    EXPECT_TRUE(Blend(flags));
    EXPECT_EQ(PixelAt(*dst->Interface(), 0, 0), 0xFF24C484u) << std::hex << flags;
  }

  Make(PixelFormat::Rgb888, 1, 1, 0x646464, 0xC8C8C8);
  // A 24-bit source has no alpha byte to take the weight from, so this mode is refused there and
  // the destination keeps its value.
  EXPECT_FALSE(Blend(0x017F0000));
  EXPECT_EQ(PixelAt(*dst->Interface(), 0, 0), 0x646464u);
}

TEST_F(BlendTest, RefusalsLeaveTheDestination) {
  Make(PixelFormat::Xrgb8888, 2, 2, 0x646464, 0xC8C8C8);
  LockedPixels p;
  InitLockedPixels(p);
  ASSERT_TRUE(LockSurface(dst.get(), p));
  EXPECT_FALSE(AlphaBlendSurface(p, 0, 0, nullptr, 0, 0, 1, 1, 0x7F0000));
  // Starting at column 1, a width of 2 would need column 2 of a source that ends at column 1. The
  // request is refused as a whole and not trimmed.
  EXPECT_FALSE(AlphaBlendSurface(p, 0, 0, src.get(), 1, 1, 2, 1, 0x7F0000));  // past the source
  // The destination is its own source here, and its lock is already held through p.
  EXPECT_FALSE(AlphaBlendSurface(p, 0, 0, dst.get(), 0, 0, 1, 1, 0x7F0000));  // already locked
  auto other = platform::VideoDevice::Create(PixelFormat::Rgb888);
  auto narrow = NewOffScreenSurface(other.get(), 2, 2);
  EXPECT_FALSE(AlphaBlendSurface(p, 0, 0, narrow.get(), 0, 0, 1, 1, 0x7F0000));  // other depth
  // Comes after the rectangle check, which needs a live source so that the bounds alone can cause
  // its refusal.
  src->Interface()->MarkLost();
  EXPECT_FALSE(AlphaBlendSurface(p, 0, 0, src.get(), 0, 0, 1, 1, 0x7F0000));
  LockedPixels eight = p;
  eight.bitsPerPixel = 8;
  EXPECT_FALSE(AlphaBlendSurface(eight, 0, 0, src.get(), 0, 0, 1, 1, 0x7F0000));
  // Still S_OK after all the refusals, so none of them released the caller's lock.
  ASSERT_EQ(UnlockSurface(dst.get()), S_OK);
  for (std::uint32_t v : Pixels(*dst->Interface())) EXPECT_EQ(v, 0x646464u);
}

}  // namespace
