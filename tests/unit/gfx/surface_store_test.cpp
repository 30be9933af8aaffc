// Fills, copies, refusals, scaling, loss and presentation of the store,
// checked pixel by pixel through the wrappers the game uses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "gfx_test_support.h"
#include "platform/video/screen.h"
#include "platform/video/video_result.h"

namespace {

using gfx_test::PixelAt;
using gfx_test::Pixels;
using gfx_test::SetPixel;
using platform::PixelFormat;

// The key flag alone decides whether a copy honours the source's colour key, so these two values
// let one keyed source be tried both ways.
constexpr std::uint32_t kWait = platform::DDBLTFAST_WAIT;
constexpr std::uint32_t kKeyed = platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT;

// Every test body runs once for each format instantiated below, with a device of its own. Expected
// colours have to go through Raw before they are compared with stored pixels, since 0x123456 is
// kept as 0x3456 in 16 bpp.
class SurfaceStoreTest : public ::testing::TestWithParam<PixelFormat> {
 protected:
  std::shared_ptr<platform::VideoDevice> device = platform::VideoDevice::Create(GetParam());

  // Raw values of the format (16 bpp keeps the low half).
  std::uint32_t Raw(std::uint32_t v) const { return v & platform::ColourMask(GetParam()); }

  // The fill goes in unmasked, so the store itself has to reduce it to the format. The check is
  // EXPECT because gtest's ASSERT macros return without a value, which a function returning a
  // pointer does not allow.
  std::unique_ptr<DDOffScreenSurface> Make(int w, int h, std::uint32_t fill) {
    auto s = NewOffScreenSurface(device.get(), w, h);
    EXPECT_TRUE(s);
    EXPECT_EQ(FillSurface(s.get(), nullptr, fill), S_OK);
    return s;
  }
  // A source whose pixel (x, y) is 0x10000 * x + 0x100 * y + 1.
  std::unique_ptr<DDOffScreenSurface> Pattern(int w, int h) {
    // In the wider formats pixel (2, 1) is 0x020101. In 16 bpp the x term is masked away and the
    // same pixel is 0x0101, so there only rows can be told apart, not columns.
    auto s = Make(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        SetPixel(*s->Interface(), x, y, Raw(0x10000u * x + 0x100u * y + 1));
    return s;
  }
};

TEST_P(SurfaceStoreTest, DescribesItsSizeAndDepth) {
  auto s = NewOffScreenSurface(device.get(), 7, 3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Desc().width, 7u);
  EXPECT_EQ(s->Desc().height, 3u);
  EXPECT_EQ(s->Desc().bitsPerPixel, static_cast<std::uint32_t>(platform::BitsPerPixel(GetParam())));
  // At least, not exactly: a row may be padded. Seven pixels of 24 bpp need 21 bytes, and an
  // aligned row takes more.
  EXPECT_GE(s->Desc().pitch, 7 * platform::BytesPerPixel(GetParam()));
  // There is no pixel address in the description of an unlocked surface; Lock hands one out.
  EXPECT_EQ(s->Desc().bits, nullptr);
}

TEST_P(SurfaceStoreTest, FillCoversExactlyItsRectangle) {
  auto s = Make(6, 4, 0x123456);
  for (std::uint32_t v : Pixels(*s->Interface())) EXPECT_EQ(v, Raw(0x123456));

  // Right and bottom are exclusive: this covers x 1 to 3 of row 2, three pixels in all.
  const Rect r{1, 2, 4, 3};
  ASSERT_EQ(FillSurface(s.get(), &r, 0x00FF00), S_OK);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 4 && y == 2;
      EXPECT_EQ(PixelAt(*s->Interface(), x, y), Raw(inside ? 0x00FF00 : 0x123456)) << x << "," << y;
    }
}

TEST_P(SurfaceStoreTest, OpaqueCopyMovesTheRectangleOnly) {
  auto src = Pattern(5, 4);
  auto dst = Make(6, 6, 0xABCDEF);
  const Rect from{1, 1, 4, 3};
  ASSERT_EQ(BltFastSurface(dst.get(), 2, 3, src.get(), &from, kWait), S_OK);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      // The 3 by 2 source rectangle starts at (1, 1) and lands at (2, 3). So a target pixel comes
      // from (x - 2 + 1, y - 3 + 1): target (4, 4) takes source (3, 2).
      const bool inside = x >= 2 && x < 5 && y >= 3 && y < 5;
      const std::uint32_t want = inside ? PixelAt(*src->Interface(), x - 1, y - 2) : Raw(0xABCDEF);
      EXPECT_EQ(PixelAt(*dst->Interface(), x, y), want) << x << "," << y;
    }
}

TEST_P(SurfaceStoreTest, KeyedCopySkipsKeyPixelsInBothCopyForms) {
  // Nine pixels: wide enough for the loops that take several at once.
  auto src = Make(9, 1, 0x00FF00);
  // The pixels not listed keep the key colour in the source and so must show the target's
  // 0x777777. The listed ones make key runs of one and two pixels and put a copied pixel last, at
  // index 8, where a loop over groups of four or eight has a remainder to handle.
  std::vector<std::uint32_t> want(9, Raw(0x777777));
  for (int x : {1, 4, 5, 8}) {
    SetPixel(*src->Interface(), x, 0, Raw(0x112233 + x));
    want[static_cast<std::size_t>(x)] = Raw(0x112233 + x);
  }
  // Equal bounds make a key of one colour. 0x00FF00 fits into 16 bits, so it needs no masking to
  // match the filled pixels in any of the formats.
  const platform::ColorKey key{0x00FF00, 0x00FF00};
  ASSERT_EQ(src->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &key), S_OK);

  auto dst = Make(9, 1, 0x777777);
  ASSERT_EQ(BltFastSurface(dst.get(), 0, 0, src.get(), nullptr, kKeyed), S_OK);
  EXPECT_EQ(Pixels(*dst->Interface()), want);

  // A fresh target, so that pixels left by the first copy cannot pass for the result of the
  // second.
  auto viaBlt = Make(9, 1, 0x777777);
  ASSERT_EQ(BltSurface(viaBlt.get(), nullptr, src.get(), nullptr, platform::DDBLT_KEYSRC, nullptr),
            S_OK);
  EXPECT_EQ(Pixels(*viaBlt->Interface()), want);

  // Without the flag the key is ignored.
  ASSERT_EQ(BltFastSurface(dst.get(), 0, 0, src.get(), nullptr, kWait), S_OK);
  // The target now holds the key-coloured pixels as well, which the keyed copy had left out.
  EXPECT_EQ(Pixels(*dst->Interface()), Pixels(*src->Interface()));
}

TEST_P(SurfaceStoreTest, CopiesNotWhollyInsideAreRefused) {
  // The rectangle is in source coordinates, while x and y place its top left corner in the target.
  struct Case {
    const char* name;
    std::int32_t x, y;
    Rect from;
  };
  // The target is 6 by 6 and the source 4 by 4. In the first case 5 + 2 = 7 passes the right edge
  // at 6; in the fifth the source's right side, 5, passes 4. In the last, 0x7FFFFFFF + 2 does not
  // fit into 32 signed bits, so a bounds check that adds in that width could take the copy for one
  // that fits.
  const Case cases[] = {
      {"past right edge", 5, 0, {0, 0, 2, 2}},
      {"past bottom edge", 0, 5, {0, 0, 2, 2}},
      {"negative x", -1, 0, {0, 0, 2, 2}},
      {"negative y", 0, -1, {0, 0, 2, 2}},
      {"source past its edge", 0, 0, {3, 0, 5, 2}},
      {"source negative", 0, 0, {-1, 0, 1, 2}},
      {"source inverted", 0, 0, {2, 0, 1, 2}},
      {"far off (overflow)", 0x7FFFFFFF, 0, {0, 0, 2, 2}},
  };
  auto src = Pattern(4, 4);
  for (const Case& c : cases) {
    auto dst = Make(6, 6, 0x445566);
    EXPECT_EQ(BltFastSurface(dst.get(), c.x, c.y, src.get(), &c.from, kWait), DDERR_INVALIDRECT)
        << c.name;
    // The whole target is compared, because a refused copy must not be clipped to the part that
    // would have fitted.
    EXPECT_EQ(Pixels(*dst->Interface()), Pixels(*Make(6, 6, 0x445566)->Interface())) << c.name;
  }
  auto dst = Make(6, 6, 0x445566);
  // Its right side, 7, is one past the edge, yet pixel (4, 4) lies inside the surface. That pixel
  // keeping its colour shows that neither call worked on the valid part first.
  const Rect outside{4, 4, 7, 6};
  EXPECT_EQ(FillSurface(dst.get(), &outside, 0), DDERR_INVALIDRECT);
  EXPECT_EQ(BltSurface(dst.get(), &outside, src.get(), nullptr, 0, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(PixelAt(*dst->Interface(), 4, 4), Raw(0x445566));
}

TEST_P(SurfaceStoreTest, BltScalesWhenSizesDiffer) {
  auto src = Pattern(2, 2);
  auto dst = Make(6, 6, 0);
  // Two source pixels are spread over four in each direction, so each becomes a 2 by 2 block
  // without blending: target (3, 1) takes source ((3 - 1) / 2, (1 - 1) / 2) = (1, 0). The border
  // around the rectangle stays 0.
  const Rect to{1, 1, 5, 5};
  ASSERT_EQ(BltSurface(dst.get(), &to, src.get(), nullptr, platform::DDBLT_WAIT, nullptr), S_OK);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
      const std::uint32_t want =
          inside ? PixelAt(*src->Interface(), (x - 1) / 2, (y - 1) / 2) : Raw(0);
      EXPECT_EQ(PixelAt(*dst->Interface(), x, y), want) << x << "," << y;
    }
}

TEST_P(SurfaceStoreTest, OverlappingCopyKeepsTheSource) {
  auto s = Pattern(4, 4);
  // The snapshot is needed because source and target are one surface. Copying row by row from the
  // top would overwrite row 1 before it is read and repeat row 0 all the way down. Rows differ in
  // 16 bpp too, so the check holds there as well.
  const auto before = Pixels(*s->Interface());
  const Rect top{0, 0, 4, 3};
  ASSERT_EQ(BltFastSurface(s.get(), 0, 1, s.get(), &top, kWait), S_OK);  // the rows slide down
  for (int y = 1; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(*s->Interface(), x, y), before[(y - 1) * 4 + x]);
}

TEST_P(SurfaceStoreTest, LostSurfaceFailsCopiesUntilRestored) {
  auto a = Make(2, 2, 0x111111);
  auto b = Make(2, 2, 0x222222);
  // Loss counts on either side of a copy and for a fill, so the surface is tried as source, as
  // target and alone. The intact surface must come out unchanged.
  a->Interface()->MarkLost();
  EXPECT_EQ(BltFastSurface(b.get(), 0, 0, a.get(), nullptr, kWait), DDERR_SURFACELOST);
  EXPECT_EQ(BltFastSurface(a.get(), 0, 0, b.get(), nullptr, kWait), DDERR_SURFACELOST);
  EXPECT_EQ(FillSurface(a.get(), nullptr, 0), DDERR_SURFACELOST);
  EXPECT_EQ(PixelAt(*b->Interface(), 0, 0), Raw(0x222222));

  EXPECT_EQ(a->RestoreIfLost(), S_OK);
  EXPECT_EQ(a->Interface()->IsLost(), S_OK);
  EXPECT_EQ(a->RestoreIfLost(), S_OK);  // nothing to do the second time
  // The restored surface is written before it is read, so the test promises nothing about the
  // pixels a restore leaves behind.
  ASSERT_EQ(BltFastSurface(a.get(), 0, 0, b.get(), nullptr, kWait), S_OK);
  EXPECT_EQ(PixelAt(*a->Interface(), 1, 1), Raw(0x222222));

  // The loss reaches every surface checked here, the one just restored and the one that was never
  // lost.
  device->LoseAllSurfaces();
  EXPECT_EQ(a->Interface()->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(b->Interface()->IsLost(), DDERR_SURFACELOST);
}

TEST_P(SurfaceStoreTest, LockedSurfaceRefusesCopies) {
  auto a = Make(2, 2, 0);
  auto b = Make(2, 2, 0);
  platform::SurfaceDesc d;
  ASSERT_EQ(a->Interface()->Lock(&d), S_OK);
  EXPECT_NE(d.bits, nullptr);
  // Locks do not nest: a second Lock fails instead of counting, and a single Unlock is enough to
  // release the surface. The second Unlock below therefore finds nothing locked.
  EXPECT_EQ(a->Interface()->Lock(&d), DDERR_SURFACEBUSY);
  // A lock blocks the surface as a source too, not only as the target of a fill.
  EXPECT_EQ(BltFastSurface(b.get(), 0, 0, a.get(), nullptr, kWait), DDERR_SURFACEBUSY);
  EXPECT_EQ(FillSurface(a.get(), nullptr, 0), DDERR_SURFACEBUSY);
  EXPECT_EQ(a->Interface()->Unlock(), S_OK);
  EXPECT_EQ(a->Interface()->Unlock(), DDERR_NOTLOCKED);
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceStoreTest,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb888,
                                           PixelFormat::Rgb565),
                         [](const auto& info) {
                           // The names come out as Bpp32, Bpp24 and Bpp16. gtest wants them unique
                           // within a suite, so another format of one of these depths would need
                           // more than the depth in its name.
                           return "Bpp" + std::to_string(platform::BitsPerPixel(info.param));
                         });

TEST(PixelFormatTest, RawValuesAreRedHighBlueLow) {
  // 24 bpp stores the raw value low byte first; 32 bpp is the value itself.
  for (PixelFormat f : {PixelFormat::Xrgb8888, PixelFormat::Rgb888}) {
    // Rgb565 is left out because its channels lie elsewhere in the raw value: 0x00FF00 is not pure
    // green there.
    auto device = platform::VideoDevice::Create(f);
    auto s = NewOffScreenSurface(device.get(), 1, 1);
    ASSERT_EQ(FillSurface(s.get(), nullptr, 0x00FF00), S_OK);  // pure green
    Uint8 r, g, b;
    // Decoding through the surface's own SDL format checks that its channel masks agree with the
    // raw value the fill stored.
    SDL_GetRGB(PixelAt(*s->Interface(), 0, 0), s->Interface()->Raw()->format, &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    auto* bytes = static_cast<std::uint8_t*>(s->Interface()->Raw()->pixels);
    ASSERT_EQ(FillSurface(s.get(), nullptr, 0x112233), S_OK);
    // 0x112233 lies in memory as 33 22 11. In 24 bpp the store sets that order; in 32 bpp it
    // follows from a little-endian machine.
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[2], 0x11);
  }
}

TEST(DDSurfaceTest, WrapperRules) {
  auto device = platform::VideoDevice::Create();
  auto first = NewOffScreenSurface(device.get(), 2, 2);
  auto second = NewOffScreenSurface(device.get(), 3, 3);
  ASSERT_TRUE(first && second);

  DDSurface wrapper;
  // An empty wrapper has nothing to restore, which is a failure and not the S_OK that an intact
  // surface gives.
  EXPECT_EQ(wrapper.RestoreIfLost(), E_FAIL);
  EXPECT_FALSE(wrapper.Attach(nullptr));
  EXPECT_TRUE(wrapper.Attach(first->SharedInterface()));
  // A wrapper holds one surface at a time. A second Attach is refused, not swapped in, so Detach
  // has to come first.
  EXPECT_FALSE(wrapper.Attach(second->SharedInterface()));  // the first stays
  EXPECT_EQ(wrapper.Interface(), first->Interface());
  EXPECT_EQ(wrapper.Desc().width, 2u);

  // Without a place to put the surface, Detach fails and keeps it; the next call still hands out
  // the first one.
  EXPECT_FALSE(wrapper.Detach(nullptr));
  std::shared_ptr<platform::Surface> out;
  EXPECT_TRUE(wrapper.Detach(&out));
  EXPECT_EQ(out.get(), first->Interface());
  EXPECT_EQ(wrapper.Interface(), nullptr);
  // The description is emptied with the wrapper, so no stale size can be read after Detach.
  EXPECT_EQ(wrapper.Desc().width, 0u);

  DDOffScreenSurface offScreen;
  EXPECT_EQ(offScreen.CreatePrimary(device.get(), 0), E_NOTIMPL);
  // A missing device gives -1 here and in CreatePrimary, unlike the named codes for a bad size.
  // Callers that compare codes must keep the two apart.
  EXPECT_EQ(offScreen.Create(nullptr, 2, 2), -1);
  EXPECT_EQ(wrapper.CreatePrimary(nullptr, 0), -1);
  EXPECT_EQ(offScreen.Create(device.get(), 0, 2), E_INVALIDARG);
  // Both sides are valid numbers, but their product is 10,000,000,000 pixels, more than 32 bits
  // can count. It has to be reported as lack of memory, not wrapped to a small surface.
  EXPECT_EQ(offScreen.Create(device.get(), 100000, 100000), E_OUTOFMEMORY);
  EXPECT_FALSE(NewOffScreenSurface(device.get(), -1, 5));
  EXPECT_FALSE(NewOffScreenSurface(nullptr, 5, 5));
}

TEST(DDSurfaceTest, ColourKeyIsReadBack) {
  auto device = platform::VideoDevice::Create();
  auto s = NewOffScreenSurface(device.get(), 1, 1);
  // The key starts as {1, 1} so that the values read back further down can only come from the
  // surface.
  platform::ColorKey key{1, 1};
  EXPECT_EQ(s->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
  const platform::ColorKey green{0x00FF00, 0x00FF00};
  ASSERT_EQ(s->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &green), S_OK);
  ASSERT_EQ(s->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), S_OK);
  EXPECT_EQ(key.low, 0x00FF00u);
  EXPECT_EQ(key.high, 0x00FF00u);
}

TEST(DDSurfaceTest, WindowMovesClientRectangles) {
  auto device = platform::VideoDevice::Create(PixelFormat::Xrgb8888, 8, 8);
  auto primary = NewPrimarySurface(device.get(), 0);
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->Desc().width, 8u);
  ASSERT_EQ(FillSurface(primary.get(), nullptr, 0), S_OK);
  Point origin{3, 2};
  // The callback supplies the offset added to client rectangles: {0, 0, 1, 1} with origin (3, 2)
  // fills screen pixel (3, 2). It holds a reference to the local origin, which must outlive the
  // calls made through this surface.
  primary->SetWindow([&origin] { return origin; });
  const Rect r{0, 0, 1, 1};
  ASSERT_EQ(FillSurface(primary.get(), &r, 0xFF), S_OK);
  EXPECT_EQ(PixelAt(*primary->Interface(), 3, 2), 0xFFu);
  origin = {5, 5};  // moved: asked again at every call
  ASSERT_EQ(FillSurface(primary.get(), &r, 0xEE), S_OK);
  EXPECT_EQ(PixelAt(*primary->Interface(), 5, 5), 0xEEu);
  // The untouched corner shows that the rectangle was moved, not filled at both places.
  EXPECT_EQ(PixelAt(*primary->Interface(), 0, 0), 0u);
}

// ---- primary, back buffer and presentation ---------------------------

class RecordingScreen : public platform::Screen {
 public:
  // Only the pointer is kept, so tests compare which surface was shown, not its pixels. The frame
  // is recorded even when result is a failure, and counts of shown frames include such calls.
  HRESULT Show(SDL_Surface* frame) override {
    shown.push_back(frame);
    return result;
  }
  std::vector<SDL_Surface*> shown;
  HRESULT result = S_OK;
};

TEST(PresentationTest, FlipWithoutScreenExchangesPixels) {
  auto device = platform::VideoDevice::Create(PixelFormat::Xrgb8888, 4, 4);
  auto primary = NewPrimarySurface(device.get(), 1);
  ASSERT_TRUE(primary);
  std::unique_ptr<DDSurface> back;
  ASSERT_EQ(GetAttachedBackBuffer(primary.get(), platform::DDSCAPS_BACKBUFFER, &back), S_OK);
  ASSERT_TRUE(back);
  ASSERT_EQ(FillSurface(primary.get(), nullptr, 0x1), S_OK);
  ASSERT_EQ(FillSurface(back.get(), nullptr, 0x2), S_OK);
  // The wrappers stay on their own surfaces and the pixels change places, so primary and back can
  // be used after a flip without being looked up again.
  ASSERT_EQ(primary->Interface()->Flip(), S_OK);
  EXPECT_EQ(PixelAt(*primary->Interface(), 0, 0), 0x2u);
  EXPECT_EQ(PixelAt(*back->Interface(), 0, 0), 0x1u);

  // Each refused flip uses up one delay: two calls fail and the third goes through, as a caller
  // that retries would see it.
  device->DelayNextFlips(2);
  EXPECT_EQ(primary->Interface()->Flip(), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(primary->Interface()->Flip(), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(primary->Interface()->Flip(), S_OK);

  primary->Interface()->MarkLost();  // the chain goes with it
  EXPECT_EQ(back->Interface()->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(primary->Interface()->Flip(), DDERR_SURFACELOST);
  // Primary and back buffer are each restored through their own wrapper before the chain flips
  // again.
  EXPECT_EQ(primary->RestoreIfLost(), S_OK);
  EXPECT_EQ(back->RestoreIfLost(), S_OK);
  EXPECT_EQ(primary->Interface()->Flip(), S_OK);
}

TEST(PresentationTest, BackBufferLookupFailures) {
  auto device = platform::VideoDevice::Create();
  auto single = NewPrimarySurface(device.get(), 0);
  ASSERT_TRUE(single);
  // It starts non-null so that the check below proves a failed lookup clears the caller's pointer.
  std::unique_ptr<DDSurface> back = std::make_unique<DDSurface>();
  EXPECT_EQ(GetAttachedBackBuffer(single.get(), platform::DDSCAPS_BACKBUFFER, &back),
            DDERR_NOTFOUND);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(GetAttachedBackBuffer(single.get(), platform::DDSCAPS_BACKBUFFER, nullptr), E_FAIL);
  EXPECT_EQ(single->Interface()->Flip(), DDERR_NOTFLIPPABLE);
  // A chain has no back buffer or one; a request for two yields no primary at all.
  EXPECT_FALSE(NewPrimarySurface(device.get(), 2));
}

TEST(PresentationTest, ScreenReceivesWhatThePrimaryWouldShow) {
  auto device = platform::VideoDevice::Create(PixelFormat::Xrgb8888, 8, 6);
  auto screen = std::make_shared<RecordingScreen>();
  device->SetScreen(screen);

  // Windowed: the back surface is copied onto the primary; the screen gets
  // the source and scales it itself.
  auto primary = NewPrimarySurface(device.get(), 0);
  auto back = NewOffScreenSurface(device.get(), 4, 3);
  ASSERT_TRUE(primary && back);
  ASSERT_EQ(FillSurface(primary.get(), nullptr, 0), S_OK);
  platform::BltFx fx;
  fx.rop = platform::SRCCOPY;
  const Rect client{0, 0, 8, 6};
  ASSERT_EQ(BltSurface(primary.get(), &client, back.get(), nullptr,
                       platform::DDBLT_WAIT | platform::DDBLT_ROP, &fx),
            S_OK);
  ASSERT_EQ(screen->shown.size(), 1u);
  EXPECT_EQ(screen->shown[0], back->Interface()->Raw());
  EXPECT_EQ(PixelAt(*primary->Interface(), 0, 0), 0u);  // not copied

  screen->result = E_FAIL;  // the screen's failure comes back unchanged
  EXPECT_EQ(BltSurface(primary.get(), &client, back.get(), nullptr, 0, nullptr), E_FAIL);
  screen->result = S_OK;
  back->Interface()->MarkLost();
  // A lost source is noticed before the screen is asked, so the count stays at 2: the first copy
  // and the one that failed with E_FAIL.
  EXPECT_EQ(BltSurface(primary.get(), &client, back.get(), nullptr, 0, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(screen->shown.size(), 2u);

  // Full screen: a flip shows the back buffer.
  auto chain = NewPrimarySurface(device.get(), 1);
  std::unique_ptr<DDSurface> chainBack;
  ASSERT_EQ(GetAttachedBackBuffer(chain.get(), platform::DDSCAPS_BACKBUFFER, &chainBack), S_OK);
  ASSERT_EQ(chain->Interface()->Flip(), S_OK);
  ASSERT_EQ(screen->shown.size(), 3u);
  // The screen gets the back buffer's own surface, the third frame recorded.
  EXPECT_EQ(screen->shown[2], chainBack->Interface()->Raw());

  // Without a screen the windowed copy lands in the primary, scaled.
  device->SetScreen(nullptr);
  // The surface was marked lost above and would refuse the fill until restored.
  back->Interface()->Restore();
  ASSERT_EQ(FillSurface(back.get(), nullptr, 0xC0FFEE), S_OK);
  ASSERT_EQ(BltSurface(primary.get(), &client, back.get(), nullptr, 0, nullptr), S_OK);
  // The last pixel of the 8 by 6 target comes from (3, 2), the last of the 4 by 3 source, so the
  // copy was stretched over the full rectangle.
  EXPECT_EQ(PixelAt(*primary->Interface(), 7, 5), 0xC0FFEEu);
}

TEST(VideoDeviceTest, DisplayModeChangesFormatAndSize) {
  auto device = platform::VideoDevice::Create();
  EXPECT_EQ(device->ScreenWidth(), 800);
  EXPECT_EQ(device->ScreenHeight(), 600);
  EXPECT_EQ(device->SetDisplayMode(800, 600, 8), DDERR_INVALIDMODE);
  // The mode is set before the primary is made, since the primary takes its size and depth from
  // the mode in force at that moment.
  ASSERT_EQ(device->SetDisplayMode(640, 480, 24), S_OK);
  EXPECT_EQ(device->Format(), PixelFormat::Rgb888);
  auto primary = NewPrimarySurface(device.get(), 0);
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->Desc().width, 640u);
  EXPECT_EQ(primary->Desc().bitsPerPixel, 24u);
}

}  // namespace
